#pragma once
// Waiting in GUI tests: runs the event loop until a condition holds or the
// deadline passes (the same way Qt's QTRY_* macros wait).

#include <QDeadlineTimer>
#include <QTest>

template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

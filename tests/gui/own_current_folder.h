#pragma once
// A fresh temporary folder as the test process's current folder, for as long
// as the object lives. The program body locks its current folder, so tests
// that run it side by side (ctest -j) each need a folder of their own.

#include <QDir>
#include <QTemporaryDir>

class OwnCurrentFolder {
public:
    OwnCurrentFolder() { QDir::setCurrent(dir_.path()); }
    ~OwnCurrentFolder() { QDir::setCurrent(previous_); }
    OwnCurrentFolder(const OwnCurrentFolder &) = delete;
    OwnCurrentFolder &operator=(const OwnCurrentFolder &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QString previous_ = QDir::currentPath();
    QTemporaryDir dir_;
};

// Print on a real X display hands the document file to the desktop's default
// application through xdg-open (a stand-in here that records what it gets
// and holds on until the test lets it go): by its absolute path, once per
// press, and without the window waiting for it.

#include "tests/records/record_tab_fixture.h"

#include <QFileInfo>
#include <QUrl>

namespace {

class PrintHandOff : public RecordTab {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tools_.isValid());
        writeFakeOpener();
        hold();
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", tools_.path().toLocal8Bit() + ':' + savedPath_);
        RecordTab::SetUp();
    }
    void TearDown() override
    {
        release();
        RecordTab::TearDown();
        qputenv("PATH", savedPath_);
    }

    void writeFakeOpener()
    {
        QFile opener(tools_.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\n"
                                    "d='%1'\n"
                                    "printf '%s' \"$*\" > \"$d/handed.$$\"\n"
                                    "while [ -e \"$d/hold\" ]; do sleep 0.05; done\n"
                                    ": > \"$d/done.$$\"\n")
                         .arg(tools_.path())
                         .toLocal8Bit());
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void hold() { QFile(tools_.filePath(QStringLiteral("hold"))).open(QIODevice::WriteOnly); }
    void release() { QFile::remove(tools_.filePath(QStringLiteral("hold"))); }
    QStringList files(const QString &prefix) const
    {
        return QDir(tools_.path()).entryList({prefix + QStringLiteral(".*")}, QDir::Files);
    }

    QTemporaryDir tools_;
    QByteArray savedPath_;
};

} // namespace

TEST_F(PrintHandOff, HandsTheAbsolutePathToXdgOpenWithoutWaiting)
{
    searchHN(QStringLiteral("123"));
    ASSERT_TRUE(fileExists(QStringLiteral("opd.pdf")));

    QTest::mouseClick(main_->BtnPrint, Qt::LeftButton);
    QTest::mouseClick(main_->BtnPrint, Qt::LeftButton);
    // Both presses returned while the opener still holds on.
    ASSERT_TRUE(waitUntil([&] { return files(QStringLiteral("handed")).size() == 2; }, 20000));
    EXPECT_TRUE(files(QStringLiteral("done")).isEmpty());

    const QString absolute = QFileInfo(QStringLiteral("opd.pdf")).absoluteFilePath();
    for (const QString &name : files(QStringLiteral("handed"))) {
        QFile handed(tools_.filePath(name));
        ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
        const QString argument = QString::fromLocal8Bit(handed.readAll());
        EXPECT_TRUE(argument == absolute || QUrl(argument) == QUrl::fromLocalFile(absolute))
            << argument.toStdString();
    }
    release();
    EXPECT_TRUE(waitUntil([&] { return files(QStringLiteral("done")).size() == 2; }, 20000));
    EXPECT_TRUE(messages().isEmpty());
}

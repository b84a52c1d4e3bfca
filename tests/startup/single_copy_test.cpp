// One copy of the program per folder, with real processes: a copy of the built
// program holds its current folder, and the program body run here from that
// folder is refused before any window exists. A copy killed outright leaves no
// lock behind, other folders are free, and a folder where no lock file can be
// made at all does not stop the program.

#include "app/program.h"
#include "config/settings_file.h"
#include "forms/connection_setting/connection_setting_form.h"
#include "forms/main/main_form.h"
#include "platform/widgets/message_box.h"
#include "tests/gui/gui_wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace seam = platform::MessageSeam;

namespace {

const QString lockFileName = QStringLiteral("QVZPrint.lock");

// The process that holds a write lock on the file, 0 when none does.
qint64 lockHolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    // This process holds no lock on the file, so closing drops none.
    ::close(fd);
    return asked && probe.l_type != F_UNLCK ? probe.l_pid : 0;
}

class SingleCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.isValid());
        ASSERT_TRUE(second.isValid());
        settings::setSettingsFilePathForTesting(settingsDir.filePath(QStringLiteral("RUVEDI.ini")));
        seam::clear();
        seam::setOnShown(nullptr);
    }

    void TearDown() override
    {
        // A copy is never left running, whatever the test's assertions did.
        if (copy.state() != QProcess::NotRunning) {
            copy.kill();
            copy.waitForFinished();
        }
        seam::setOnShown(nullptr);
        QDir::setCurrent(previousFolder);
        settings::setSettingsFilePathForTesting(QString());
    }

    // Starts the built program in the folder, on the offscreen platform, and
    // waits until it holds the folder's lock.
    void startCopyIn(const QString &folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        copy.setProcessEnvironment(environment);
        copy.setWorkingDirectory(folder);
        // Should this test process die first, the copy dies with it.
        copy.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        copy.start(QStringLiteral(QVZ_PROGRAM_PATH), QStringList());
        ASSERT_TRUE(copy.waitForStarted()) << copy.errorString().toStdString();
        const QString lock = QDir(folder).filePath(lockFileName);
        ASSERT_TRUE(waitUntil([&] { return lockHolder(lock) == copy.processId(); }, 20000))
            << "the copy never locked " << lock.toStdString();
    }

    struct Run {
        int result = -1;
        bool mainWindowShown = false;
    };

    // Runs the program body here, in the current folder. A main window that
    // comes up is closed at once, so the run ends whatever the program does.
    static Run runHere()
    {
        Run run;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&run] {
            if (MainForm && MainForm->isVisible()) {
                run.mainWindowShown = true;
                MainForm->cxButton2->click();
            }
        });
        closer.start();
        run.result = runApplication();
        return run;
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir settingsDir;
    QProcess copy;
};

} // namespace

TEST_F(SingleCopy, ASecondStartInTheSameFolderIsRefusedBeforeAnythingIsCreated)
{
    startCopyIn(first.path());
    ASSERT_TRUE(QDir::setCurrent(first.path()));
    bool windowsAtTheBox = true;
    seam::setOnShown([&](const platform::ShownBox &) {
        windowsAtTheBox = MainForm || ConnectionSettingForm || !QApplication::topLevelWidgets().isEmpty();
    });

    const Run run = runHere();

    EXPECT_NE(run.result, 0);
    EXPECT_FALSE(run.mainWindowShown);
    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    const QString text = seam::shown()[0].text;
    EXPECT_TRUE(text.contains(first.path())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Another copy"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("folder of its own"))) << text.toStdString();
    EXPECT_FALSE(windowsAtTheBox);
    // No document file, nothing but the lock file.
    EXPECT_EQ(QDir(first.path()).entryList(QDir::Files | QDir::Hidden), QStringList{lockFileName});
    // The running copy keeps its folder.
    EXPECT_EQ(lockHolder(first.filePath(lockFileName)), copy.processId());
}

TEST_F(SingleCopy, ACopyKilledOutrightLeavesNoLockBehind)
{
    startCopyIn(first.path());
    copy.kill(); // SIGKILL: the copy cleans up nothing
    ASSERT_TRUE(copy.waitForFinished());
    ASSERT_TRUE(QFile::exists(first.filePath(lockFileName)));
    ASSERT_TRUE(QDir::setCurrent(first.path()));

    const Run run = runHere();

    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.mainWindowShown);
    EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
}

TEST_F(SingleCopy, CopiesInDifferentFoldersRunSideBySide)
{
    startCopyIn(first.path());
    ASSERT_TRUE(QDir::setCurrent(second.path()));

    const Run run = runHere();

    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.mainWindowShown);
    EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
    EXPECT_EQ(copy.state(), QProcess::Running);
    EXPECT_EQ(lockHolder(first.filePath(lockFileName)), copy.processId());
}

// Tests run as root, where file modes stop no write; a current folder that
// has been removed refuses every new file, the lock file too.
TEST_F(SingleCopy, AFolderWhereNoLockFileCanBeMadeStartsAsBefore)
{
    const QString gone = first.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    const int probe = ::open("probe", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (probe >= 0)
        ::close(probe);
    ASSERT_LT(probe, 0) << "a file could still be made in the removed folder";

    const Run run = runHere();

    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.mainWindowShown);
    EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
}

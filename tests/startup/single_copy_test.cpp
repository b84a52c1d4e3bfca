// One copy of the program per folder, with real processes: a copy of the built
// program holds its current folder, and the program body run here from that
// folder is refused before any window exists. A copy killed outright leaves no
// lock behind, other folders are free, and a folder where no lock file can be
// made at all does not stop the program. Something other than a file at the
// lock file's name is refused and never followed. Copies of different
// accounts in one shared folder refuse each other in either order; there the
// program body runs in this test program started again under the other
// account, since a refused copy of the built program waits at its error box.

#include "app/program.h"
#include "config/settings_file.h"
#include "forms/connection_setting/connection_setting_form.h"
#include "forms/main/main_form.h"
#include "platform/widgets/message_box.h"
#include "tests/gui/gui_wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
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

struct BodyRun {
    int result = -1;
    bool mainWindowShown = false;
};

// Runs the program body here, in the current folder. A main window that
// comes up is closed at once, so the run ends whatever the program does.
BodyRun runHere()
{
    BodyRun run;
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

    const BodyRun run = runHere();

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

    const BodyRun run = runHere();

    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.mainWindowShown);
    EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
}

TEST_F(SingleCopy, CopiesInDifferentFoldersRunSideBySide)
{
    startCopyIn(first.path());
    ASSERT_TRUE(QDir::setCurrent(second.path()));

    const BodyRun run = runHere();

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

    const BodyRun run = runHere();

    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.mainWindowShown);
    EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
}

namespace {

enum class Obstacle { Directory, LinkToNothing, LinkToAFile, Fifo };

struct ObstacleCase {
    const char *name;
    Obstacle obstacle;
};

void PrintTo(const ObstacleCase &c, std::ostream *out)
{
    *out << c.name;
}

class SomethingElseAtTheLockFileName : public SingleCopy,
                                       public ::testing::WithParamInterface<ObstacleCase> {};

} // namespace

// Starting unguarded there would let two copies write each other's document
// files, so the start is refused with the name to remove; a link is never
// followed, neither to create its target nor to lock someone's file.
TEST_P(SomethingElseAtTheLockFileName, IsRefusedByItsNameAndNeverFollowed)
{
    const QString lock = first.filePath(lockFileName);
    const QString target = second.filePath(QStringLiteral("target"));
    const QByteArray targetText("someone's file");
    switch (GetParam().obstacle) {
    case Obstacle::Directory: ASSERT_TRUE(QDir().mkdir(lock)); break;
    case Obstacle::LinkToAFile: {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(targetText), targetText.size());
        file.close();
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()), 0);
        break;
    }
    case Obstacle::LinkToNothing:
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()), 0);
        break;
    case Obstacle::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0); break;
    }
    ASSERT_TRUE(QDir::setCurrent(first.path()));

    const BodyRun run = runHere();

    EXPECT_EQ(run.result, 1);
    EXPECT_FALSE(run.mainWindowShown);
    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    const QString text = seam::shown()[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(lock))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Remove it"))) << text.toStdString();
    // Nothing was made in the folder, and a link's target is as it was.
    EXPECT_EQ(
        QDir(first.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{lockFileName});
    if (GetParam().obstacle == Obstacle::LinkToNothing) {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    if (GetParam().obstacle == Obstacle::LinkToAFile) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), targetText);
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SomethingElseAtTheLockFileName,
                         ::testing::Values(ObstacleCase{"Directory", Obstacle::Directory},
                                           ObstacleCase{"LinkToNothing", Obstacle::LinkToNothing},
                                           ObstacleCase{"LinkToAFile", Obstacle::LinkToAFile},
                                           ObstacleCase{"Fifo", Obstacle::Fifo}),
                         [](const ::testing::TestParamInfo<ObstacleCase> &param) {
                             return param.param.name;
                         });

namespace {

// Accounts by user id; 0 is root, the account the tests run as.
constexpr int noAccount = -1;
constexpr int root = 0;
constexpr int nobody = 65534;
constexpr int another = 65533;

enum class Outcome { Starts, RefusedAsInUse, RefusedNamingTheFile };

struct AccountCase {
    const char *name;
    int fileOwner;   // the owner of a lock file made beforehand, or noAccount
    mode_t fileMode; // and its mode
    int holder;      // the account whose copy of the program holds the folder, or noAccount
    bool holderEnds; // that copy is killed before the start
    int starter;     // the account that starts the program body in the folder
    Outcome outcome;
};

void PrintTo(const AccountCase &c, std::ostream *out)
{
    *out << c.name;
}

// Whether every account may read and run the file, through every folder above it.
bool everyoneMayRun(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0
        || (info.st_mode & (S_IROTH | S_IXOTH)) != (S_IROTH | S_IXOTH))
        return false;
    for (QDir folder = QFileInfo(path).absoluteDir(); !folder.isRoot(); folder.cdUp()) {
        if (::stat(QFile::encodeName(folder.path()).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

// A shared working folder (world-writable and sticky, like /tmp) in which
// copies of the program run under several accounts, each with a home folder
// of its own. A refused copy of the built program waits at its error box, so
// the account that starts last runs the program body in this test program,
// started again under that account (SingleCopyChild below), which reports
// the exit code and the boxes on its output.
class AccountsInOneFolder : public ::testing::TestWithParam<AccountCase> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as other accounts needs root";
        ASSERT_TRUE(area.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(area.path()).constData(), 0755), 0);
        ASSERT_TRUE(everyoneMayRun(area.path() + QStringLiteral("/.")))
            << area.path().toStdString() << " cannot be reached by other accounts";
        work = area.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkdir(work));
        ASSERT_EQ(::chmod(QFile::encodeName(work).constData(), 01777), 0);
        lock = QDir(work).filePath(lockFileName);
        program = runnable(QStringLiteral(QVZ_PROGRAM_PATH));
        tests = runnable(QCoreApplication::applicationFilePath());
        ASSERT_FALSE(program.isEmpty());
        ASSERT_FALSE(tests.isEmpty());
    }

    void TearDown() override
    {
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished();
        }
    }

    // The file itself where every account may run it, otherwise a copy.
    QString runnable(const QString &path)
    {
        if (everyoneMayRun(path))
            return path;
        const QString bin = area.filePath(QStringLiteral("bin"));
        const QString copied = QDir(bin).filePath(QFileInfo(path).fileName());
        if (!QDir().mkpath(bin) || !QFile::copy(path, copied)
            || ::chmod(QFile::encodeName(copied).constData(), 0755) != 0)
            return QString();
        return copied;
    }

    // Starts the program in the shared folder as the account, with a strict
    // umask: what another account can read of the lock file must not depend
    // on it.
    void launchAs(QProcess &process, int account, const QString &path, const QStringList &arguments)
    {
        const QString home = area.filePath(QStringLiteral("home-%1").arg(account));
        if (!QFileInfo::exists(home)) {
            ASSERT_TRUE(QDir().mkdir(home));
            ASSERT_EQ(::chown(QFile::encodeName(home).constData(), account, account), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        environment.insert(QStringLiteral("QVZ_SINGLE_COPY_CHILD"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work);
        process.setChildProcessModifier([account] {
            ::umask(077);
            if (account != root
                && (::setgroups(0, nullptr) != 0 || ::setgid(account) != 0 || ::setuid(account) != 0))
                ::_exit(126);
            // After the change of account, which clears it: should this test
            // process die first, the copy dies with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        process.start(path, arguments);
        ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    }

    struct ChildRun {
        bool reported = false;
        BodyRun run;
        QStringList boxes;
    };

    ChildRun runProgramBodyAs(int account)
    {
        ChildRun child;
        QProcess process;
        launchAs(process, account, tests,
                 {QStringLiteral("--gtest_filter=SingleCopyChild.DISABLED_RunsTheProgramBodyHere"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        }
        const QByteArray output = process.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3 && fields[0] == "child-run") {
                child.reported = true;
                child.run.result = fields[1].toInt();
                child.run.mainWindowShown = fields[2] == "1";
            } else if (fields.size() == 2 && fields[0] == "child-box") {
                child.boxes.append(QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1])));
            }
        }
        if (!child.reported)
            ADD_FAILURE() << "the program body did not run as " << account << ":\n"
                          << output.toStdString() << process.readAllStandardError().toStdString();
        return child;
    }

    QTemporaryDir area;
    QString work;
    QString lock;
    QString program;
    QString tests;
    QProcess holder;
};

} // namespace

TEST_P(AccountsInOneFolder, OneCopyAtATime)
{
    const AccountCase &c = GetParam();
    if (c.fileOwner != noAccount) {
        const int fd =
            ::open(QFile::encodeName(lock).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const bool made = ::fchown(fd, c.fileOwner, c.fileOwner) == 0 && ::fchmod(fd, c.fileMode) == 0;
        ::close(fd);
        ASSERT_TRUE(made);
    }
    if (c.holder != noAccount) {
        launchAs(holder, c.holder, program, QStringList());
        ASSERT_TRUE(waitUntil([&] { return lockHolder(lock) == holder.processId(); }, 20000))
            << "the copy of " << c.holder << " never locked " << lock.toStdString();
        if (c.holderEnds) {
            holder.kill();
            ASSERT_TRUE(holder.waitForFinished());
        }
    }

    const ChildRun child = runProgramBodyAs(c.starter);

    ASSERT_TRUE(child.reported);
    if (c.outcome == Outcome::Starts) {
        EXPECT_EQ(child.run.result, 0);
        EXPECT_TRUE(child.run.mainWindowShown);
        EXPECT_TRUE(child.boxes.isEmpty()) << child.boxes.join(u'|').toStdString();
        return;
    }
    EXPECT_EQ(child.run.result, 1);
    EXPECT_FALSE(child.run.mainWindowShown);
    ASSERT_EQ(child.boxes.size(), 1) << child.boxes.join(u'|').toStdString();
    const QString text = child.boxes[0];
    if (c.outcome == Outcome::RefusedAsInUse) {
        EXPECT_EQ(text, folderInUseText(QDir::toNativeSeparators(work)));
    } else {
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(lock))) << text.toStdString();
    }
    if (c.holder != noAccount && !c.holderEnds) {
        EXPECT_EQ(holder.state(), QProcess::Running);
        EXPECT_EQ(lockHolder(lock), holder.processId());
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountsInOneFolder,
                         ::testing::Values(AccountCase{"RootHoldsAnotherAccountIsRefused", noAccount, 0, root,
                                                       false, nobody, Outcome::RefusedAsInUse},
                                           AccountCase{"AnAccountHoldsRootIsRefused", noAccount, 0, nobody,
                                                       false, root, Outcome::RefusedAsInUse},
                                           AccountCase{"AnAccountHoldsAnotherIsRefused", noAccount, 0, nobody,
                                                       false, another, Outcome::RefusedAsInUse},
                                           AccountCase{"AnotherAccountHoldsTheOwnerIsRefused", nobody, 0644,
                                                       another, false, nobody, Outcome::RefusedAsInUse},
                                           AccountCase{"TwoOtherAccountsOnRootsFile", root, 0644, nobody,
                                                       false, another, Outcome::RefusedAsInUse},
                                           // A lock file left behind locks no one out.
                                           AccountCase{"RootsFileNoCopyRunning", root, 0644, noAccount, false,
                                                       nobody, Outcome::Starts},
                                           AccountCase{"FileOfAnEndedCopyOfAnotherAccount", noAccount, 0,
                                                       nobody, true, another, Outcome::Starts},
                                           // A file this account cannot even read cannot tell whether a copy
                                           // holds it: refused, with the name of the file to remove.
                                           AccountCase{"UnreadableFileOfAnotherAccount", nobody, 0600,
                                                       noAccount, false, another,
                                                       Outcome::RefusedNamingTheFile}),
                         [](const ::testing::TestParamInfo<AccountCase> &param) { return param.param.name; });

// Not a test by itself: AccountsInOneFolder runs it in this program started
// again under another account, in the shared folder, and reads its output.
TEST(SingleCopyChild, DISABLED_RunsTheProgramBodyHere)
{
    if (!qEnvironmentVariableIsSet("QVZ_SINGLE_COPY_CHILD"))
        GTEST_SKIP() << "run by AccountsInOneFolder";
    settings::setSettingsFilePathForTesting(
        QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("RUVEDI.ini")));
    seam::clear();
    seam::setOnShown(nullptr);

    const BodyRun run = runHere();

    std::printf("child-run %d %d\n", run.result, run.mainWindowShown ? 1 : 0);
    for (const platform::ShownBox &box : seam::shown())
        std::printf("child-box %s\n", box.text.toUtf8().toPercentEncoding().constData());
    std::fflush(stdout);
}

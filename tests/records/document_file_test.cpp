// Document files are written whole or not at all, readable by their owner
// only.

#include "records/document_file.h"

#include "platform/system/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Each test runs with a fresh temporary folder as the current directory, so relative names land
// there and entries() sees any leftover file. TearDown restores the previous folder before dir_
// removes its own.
class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QStringList entries() const
    {
        // Hidden is included so that a dot-named temporary file would also be counted.
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static QByteArray read(const QString &name)
    {
        QFile f(name);
        // A missing file reads as "<missing>", so it cannot pass for the empty content expected
        // after an empty write.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    QString previous_;
};

// Lifts a file-size limit again when the test ends.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered, and the saved values are put back by the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};

} // namespace

TEST_F(DocumentFile, ReplacesTheFileWithTheBytesOwnerOnly)
{
    {
        QFile old(QStringLiteral("opd.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
        // The old file is larger and readable by others, so the checks below show the new file
        // keeps neither its tail bytes nor its mode.
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    const QByteArray bytes = QByteArray("%PDF-1.4\n") + QByteArray(5000, '\0') + "\n%%EOF";
    records::writeDocumentFile(QStringLiteral("opd.pdf"), bytes);
    EXPECT_EQ(read(QStringLiteral("opd.pdf")), bytes);
    struct stat st {};
    ASSERT_EQ(::stat("opd.pdf", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Exactly one entry means the temporary file used for the write is gone.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("opd.pdf")});

    records::writeDocumentFile(QStringLiteral("opd.pdf"), QByteArray());
    EXPECT_EQ(read(QStringLiteral("opd.pdf")), QByteArray());
}

// A write that stops part-way (here at a file-size limit, as on a full disk)
// leaves neither a partial document nor the temporary file.
TEST_F(DocumentFile, AFailedWriteLeavesNoFileBehind)
{
    const QByteArray bytes(64 * 1024, 'd');
    try {
        // The limit lives inside the try block, so it is lifted while the exception unwinds,
        // before the folder is checked.
        FileSizeLimit limit(4096);
        records::writeDocumentFile(QStringLiteral("opd.pdf"), bytes);
        ADD_FAILURE() << "no error";
    } catch (const platform::AppError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EWriteError"));
        // Only a relative name is passed, yet the message must hold the full path in the test
        // folder.
        EXPECT_TRUE(e.message().contains(QDir(dir_.path()).filePath(QStringLiteral("opd.pdf"))))
            << e.message().toStdString();
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

TEST_F(DocumentFile, AFolderThatIsGoneRaisesCannotCreate)
{
    QDir(dir_.path()).mkdir(QStringLiteral("gone"));
    // The current folder is removed while still current, so no file can be created under it.
    ASSERT_TRUE(QDir::setCurrent(dir_.filePath(QStringLiteral("gone"))));
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("gone")));
    try {
        records::writeDocumentFile(QStringLiteral("ipd.pdf"), QByteArray("%PDF"));
        ADD_FAILURE() << "no error";
    } catch (const platform::AppError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EFCreateError"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot create file \"")))
            << e.message().toStdString();
    }
}

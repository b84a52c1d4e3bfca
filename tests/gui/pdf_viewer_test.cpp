// The PDF viewer stand-in: opening real documents from files, fitting the
// page, never holding the file open, and odd files that are no error.

#include "platform/errors.h"
#include "platform/pdf_viewer.h"
#include "tests/support/fixture_pdfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::PdfViewer;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Open descriptors of this process that point at the file.
int openDescriptorsOn(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            ++count;
    }
    return count;
}

class PdfViewerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(PdfViewerTest, OpensARealDocumentAndFitsTheWholePage)
{
    writeFile(path("opd.pdf"), testsupport::makePdf(3, QStringLiteral("three pages")));
    PdfViewer viewer;
    viewer.resize(600, 400);
    viewer.show();

    EXPECT_TRUE(viewer.OpenFile(path("opd.pdf")));
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.fileName(), path("opd.pdf"));

    viewer.ZoomFitPage();
    EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitInView);
    // A multi-page scan scrolls from page to page.
    EXPECT_EQ(viewer.pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_FALSE(viewer.grab().isNull());
}

TEST_F(PdfViewerTest, HoldsNoFileOpenSoItCanBeDeletedAndRewritten)
{
    const QString file = path("ipd.pdf");
    writeFile(file, testsupport::makePdf(2, QStringLiteral("first")));
    PdfViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(file));
    ASSERT_EQ(viewer.pageCount(), 2);

    EXPECT_EQ(openDescriptorsOn(file), 0);

    // The shown pages come from memory: the file may go and come back.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_FALSE(viewer.grab().isNull());
    writeFile(file, testsupport::makePdf(1, QStringLiteral("second")));
    EXPECT_TRUE(viewer.OpenFile(file));
    EXPECT_EQ(viewer.pageCount(), 1);
    EXPECT_EQ(openDescriptorsOn(file), 0);
}

TEST_F(PdfViewerTest, FilesThatAreNoDocumentShowAnEmptyViewWithoutError)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        bool create;
    };
    const QList<Case> cases{
        {"empty file", QByteArray(), true},
        {"bytes that are no PDF", testsupport::notPdfBytes(), true},
        {"PDF header only", QByteArray("%PDF-1.4\n"), true},
        {"missing file", QByteArray(), false},
    };
    const QString good = path("good.pdf");
    writeFile(good, testsupport::makePdf(2, QStringLiteral("good")));

    PdfViewer viewer;
    viewer.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("odd.pdf"));
        QFile::remove(file);
        if (c.create)
            writeFile(file, c.bytes);

        ASSERT_TRUE(viewer.OpenFile(good));
        EXPECT_FALSE(viewer.OpenFile(file));
        // The earlier document is gone, not left beside the name.
        EXPECT_EQ(viewer.pageCount(), 0);
        viewer.ZoomFitPage();
        EXPECT_FALSE(viewer.grab().isNull());
        EXPECT_EQ(openDescriptorsOn(file), 0);
    }
    // Still usable afterwards.
    EXPECT_TRUE(viewer.OpenFile(good));
    EXPECT_EQ(viewer.pageCount(), 2);
}

TEST_F(PdfViewerTest, CreationFailureSeamRaisesOnceAndLeavesNothingBehind)
{
    QWidget parent;
    PdfViewer::failNextCreationForTesting();
    try {
        new PdfViewer(&parent);
        FAIL() << "creation should have failed";
    } catch (const platform::AppError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EViewerError"));
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_TRUE(parent.findChildren<QWidget *>().isEmpty());

    auto *viewer = new PdfViewer(&parent);
    EXPECT_EQ(viewer->parentWidget(), &parent);
}

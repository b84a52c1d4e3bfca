// The PDF viewer stand-in: opening real documents from files, fitting the
// page, reading the document from its file without a copy of its own, files
// changed under a shown document, and odd files that say so in the viewer's
// area without being an error.

#include "platform/system/errors.h"
#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/fixture_pdfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using platform::PdfViewer;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Open descriptors of this process on files in the folder, also on files
// deleted or renamed over since they were opened.
int openDescriptorsIn(const QString &folder)
{
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget().startsWith(prefix))
            ++count;
    }
    return count;
}

// Bytes this process has read from files so far (read, pread and the like).
qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

bool showsNotice(const PdfViewer &viewer)
{
    return viewer.cannotDisplayNotice()->isVisibleTo(&viewer);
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
    EXPECT_FALSE(showsNotice(viewer));
    EXPECT_TRUE(viewer.view()->isVisible());

    viewer.ZoomFitPage();
    EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitInView);
    // A multi-page scan scrolls from page to page.
    EXPECT_EQ(viewer.pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_FALSE(viewer.grab().isNull());
}

// A large scan is not read into memory: the library reads what the first
// page needs, from the file, which stays open while it is shown and is
// closed when the document is replaced or cleared.
TEST_F(PdfViewerTest, ReadsTheShownDocumentFromItsFileWithoutACopy)
{
    const QString file = path("opd.pdf");
    const QByteArray large = testsupport::makeLargePdf(16 * 1024 * 1024, QStringLiteral("large"));
    writeFile(file, large);
    PdfViewer viewer;
    // The library's first render reads fonts of the system: not counted.
    writeFile(path("warm.pdf"), testsupport::makePdf(1, QStringLiteral("warm")));
    ASSERT_TRUE(viewer.OpenFile(path("warm.pdf")));
    ASSERT_FALSE(viewer.document()->render(0, QSize(100, 140)).isNull());

    const qint64 before = bytesReadByProcess();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(viewer.OpenFile(file));
    ASSERT_GT(viewer.pageCount(), 5);
    EXPECT_FALSE(viewer.document()->render(0, QSize(200, 280)).isNull());
    EXPECT_LT(bytesReadByProcess() - before, large.size() / 4);

    EXPECT_EQ(openDescriptorsIn(dir.path()), 1);
    writeFile(path("ipd.pdf"), testsupport::makePdf(1, QStringLiteral("next")));
    ASSERT_TRUE(viewer.OpenFile(path("ipd.pdf")));
    EXPECT_EQ(openDescriptorsIn(dir.path()), 1);
    viewer.clear();
    EXPECT_EQ(openDescriptorsIn(dir.path()), 0);
}

// The next retrieval deletes the document file or renames a new one over it
// while the old document is on screen, and something else may truncate it:
// the viewer goes on drawing (pages it can no longer read stay empty) and
// then opens the new file.
TEST_F(PdfViewerTest, AFileChangedWhileShownNeverBreaksTheViewer)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> change;
        bool pagesStayReadable;
    };
    const QString other = path("other.pdf");
    const QList<Case> cases{
        {"deleted", [](const QString &f) { ASSERT_TRUE(QFile::remove(f)); }, true},
        {"renamed over",
         [&](const QString &f) {
             writeFile(other, testsupport::makePdf(1, QStringLiteral("renamed")));
             ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(f).constData()),
                       0);
         },
         true},
        {"truncated to a few bytes", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, 5)); }, false},
        {"truncated to nothing", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, 0)); }, false},
        {"cut in half", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() / 2)); },
         false},
    };
    const QByteArray shown = testsupport::makeLargePdf(3 * 1024 * 1024, QStringLiteral("shown"));
    const QByteArray next = testsupport::makePdf(2, QStringLiteral("next"));

    PdfViewer viewer;
    viewer.resize(500, 700);
    viewer.show();
    auto *renderer = viewer.view()->findChild<QPdfPageRenderer *>();
    ASSERT_NE(renderer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("opd.pdf");
        writeFile(file, shown);
        ASSERT_TRUE(viewer.OpenFile(file));
        viewer.ZoomFitPage();
        const int pages = viewer.pageCount();
        ASSERT_GT(pages, 1);
        QSignalSpy rendered(renderer, &QPdfPageRenderer::pageRendered);
        ASSERT_TRUE(waitUntil([&] { return !rendered.isEmpty(); }));

        c.change(file);

        for (int page = 0; page < pages; ++page) {
            const QImage image = viewer.document()->render(page, QSize(100, 140));
            if (c.pagesStayReadable) {
                EXPECT_FALSE(image.isNull()) << "page " << page;
            }
        }
        // The view's own renderer draws the last page from the changed file.
        rendered.clear();
        viewer.view()->pageNavigator()->jump(pages - 1, {});
        EXPECT_FALSE(viewer.grab().isNull());
        EXPECT_TRUE(waitUntil([&] {
            for (const QList<QVariant> &args : rendered) {
                if (args.at(0).toInt() == pages - 1)
                    return true;
            }
            return false;
        }));

        writeFile(file, next);
        EXPECT_TRUE(viewer.OpenFile(file));
        EXPECT_EQ(viewer.pageCount(), 2);
        EXPECT_EQ(viewer.document()->metaData(QPdfDocument::MetaDataField::Title).toString(),
                  QStringLiteral("next"));
        EXPECT_FALSE(viewer.document()->render(1, QSize(100, 140)).isNull());
    }
}

// A file that is no document is no error either: the viewer says in its own
// area that it cannot display it, until a readable one is opened or the
// viewer is cleared. A missing file was taken away by a later retrieval, and
// shows nothing.
TEST_F(PdfViewerTest, FilesThatAreNoDocumentSayTheyCannotBeDisplayed)
{
    const QByteArray good = testsupport::makePdf(3, QStringLiteral("good"));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool create;
        bool notice;
    };
    const QList<Case> cases{
        {"empty file", QByteArray(), true, true},
        {"truncated real PDF", good.left(good.size() / 2), true, true},
        {"bytes that are no PDF", testsupport::notPdfBytes(), true, true},
        {"PDF header only", QByteArray("%PDF-1.4\n"), true, true},
        {"missing file", QByteArray(), false, false},
    };
    const QString goodFile = path("good.pdf");
    writeFile(goodFile, good);

    PdfViewer viewer;
    viewer.resize(500, 400);
    // The first retrieval opens its file while the viewer is still hidden.
    for (const bool shown : {false, true}) {
        viewer.setVisible(shown);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ", hidden"));
            const QString file = path(QStringLiteral("odd.pdf"));
            QFile::remove(file);
            if (c.create)
                writeFile(file, c.bytes);

            ASSERT_TRUE(viewer.OpenFile(goodFile));
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_FALSE(viewer.OpenFile(file));
            // The earlier document is gone, not left beside the name.
            EXPECT_EQ(viewer.pageCount(), 0);
            EXPECT_EQ(showsNotice(viewer), c.notice);
            EXPECT_EQ(viewer.view()->isVisibleTo(&viewer), !c.notice);
            viewer.ZoomFitPage();
            EXPECT_FALSE(viewer.grab().isNull());
            EXPECT_EQ(openDescriptorsIn(dir.path()), 0);

            viewer.clear();
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_TRUE(viewer.view()->isVisibleTo(&viewer));

            viewer.OpenFile(file);
            EXPECT_TRUE(viewer.OpenFile(goodFile));
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_EQ(viewer.pageCount(), 3);
        }
    }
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

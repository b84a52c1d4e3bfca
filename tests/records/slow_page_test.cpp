// A document whose first page the PDF library is slow to draw, replaced while
// it is being drawn: by a click on another row and by a new search. The
// viewer must end up showing the document just retrieved, and nothing of the
// page drawn for the one before.

#include "record_tab_fixture.h"

#include "tests/gui/screen_pixels.h"
#include "tests/support/fixture_pdfs.h"

TEST_F(RecordTab, AnotherDocumentRetrievedWhileAPageIsDrawnIsTheOneOnScreen)
{
    // 0004444: the newest visit's scan is slow to draw, the visit before it
    // is green. 0004445: one blue scan.
    storeOpdScan(QStringLiteral("0004444"), QStringLiteral("slow-new"), QStringLiteral("2025-03-02"),
                 testsupport::makeSlowPdf(QStringLiteral("slow"), 120));
    storeOpdScan(QStringLiteral("0004444"), QStringLiteral("green-old"), QStringLiteral("2025-03-01"),
                 testsupport::makeColourPdf(1, QStringLiteral("green"), QColor(0, 160, 0)));
    storeOpdScan(QStringLiteral("0004445"), QStringLiteral("blue"), QStringLiteral("2025-03-03"),
                 testsupport::makeColourPdf(1, QStringLiteral("blue"), QColor(0, 0, 200)));

    const struct {
        const char *what;
        std::function<void()> next;
        bool (*hue)(int, int, int);
        QString vn;
    } cases[] = {
        {"row click", [this] { clickRow(main_->cxGrid1, 1); }, screen::green, QStringLiteral("green-old")},
        {"new search", [this] { searchHN(QStringLiteral("4445")); }, screen::blue, QStringLiteral("blue")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        searchHN(QStringLiteral("4444"));
        ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        ASSERT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("slow"));

        // Painting asks the render thread for the first page; once it has
        // read the page's content, it is drawing it.
        const qint64 before = screen::bytesReadByProcess();
        main_->PDFOPD->grab();
        ASSERT_TRUE(waitUntil([&] { return screen::bytesReadByProcess() - before > 100000; }));
        c.next();
        ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_TRUE(auditActions(RecordKind::OPD).last().join(' ').contains(c.vn));

        QImage shown;
        EXPECT_TRUE(waitUntil(
            [&] {
                shown = main_->PDFOPD->view()->viewport()->grab().toImage();
                return screen::pixelsWhere(shown, c.hue) > shown.width() * shown.height() / 4;
            },
            15000));
        EXPECT_EQ(screen::pixelsWhere(shown, screen::magenta), 0);
    }
}

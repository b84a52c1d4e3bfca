// A click that waits in the window system's queue while a search retrieves
// its document runs afterwards, as an action of its own: it cannot slip in
// between writing the document file and showing it.

#include "record_tab_fixture.h"

#include <qpa/qwindowsysteminterface.h>

namespace {

void queueClick(QWidget *top, QWidget *target, const QPoint &at)
{
    const QPoint local = target->mapTo(top, at);
    const QPoint global = top->mapToGlobal(local);
    using W = QWindowSystemInterface;
    W::handleMouseEvent<W::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::LeftButton,
                                                 Qt::LeftButton, QEvent::MouseButtonPress);
    W::handleMouseEvent<W::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::NoButton,
                                                 Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

TEST_F(RecordTab, AClickQueuedDuringASearchRunsAfterIt)
{
    searchHN(QStringLiteral("0000123"));
    ASSERT_EQ(auditRows(RecordKind::OPD).size(), 2);

    platform::DataGrid *grid = main_->cxGrid1;
    const QRect undated = grid->visualRect(grid->model()->index(4, 0));
    queueClick(main_, grid->viewport(), QPoint(20, undated.center().y()));
    main_->BtnHNSearchClick();

    // The search finished on its own row: its document, its audit rows.
    EXPECT_EQ(
        auditActions(RecordKind::OPD).mid(2),
        (QList<QStringList>{{"Search", "สมชาย ใจดี (0000123)"}, {"View", "hn: 0000123 vn: 6201150002"}}));
    EXPECT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("0000123 6201150002 1"));

    // Then the click runs by itself.
    ASSERT_TRUE(waitUntil([] { return auditRows(RecordKind::OPD).size() == 5; }));
    EXPECT_EQ(auditActions(RecordKind::OPD).last(), (QStringList{"View", "hn: 0000123 vn: 5901010003"}));
    EXPECT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("0000123 5901010003 3"));
}

// Builds the main window's widgets, in the order of its design: title bar,
// button bar, page control with the two tabs. The database objects are made in
// main_form_data.cpp.

#include "forms/common/anchored_panel.h"
#include "forms/main/main_form.h"

#include "platform/widgets/data_grid.h"
#include "platform/widgets/pdf_viewer.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

// The pictures live in the static library; this keeps them linked in.
static void initImageList()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

const int designWidth = 1414;
const int designHeight = 741;

QFont tahoma(int pixelHeight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    return font;
}

// Picture `index` of the window's image list.
QIcon picture(int index)
{
    return QIcon(QStringLiteral(":/cxImageList1/%1.png").arg(index));
}

AnchoredPanel *barPanel(const QString &name, int height, QWidget *parent)
{
    auto *panel = new AnchoredPanel(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    panel->setStyleSheet(
        QStringLiteral(
            "QFrame#%1 { border: 1px solid #AFD2FF;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FAFBFD, stop:1 #EBF3FD); }")
            .arg(name));
    return panel;
}

QPushButton *button(const QString &name, const QString &caption, int pictureIndex, const QRect &geometry,
                    QWidget *parent)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(name);
    result->setIcon(picture(pictureIndex));
    result->setIconSize(QSize(16, 16));
    result->setFont(tahoma(13));
    result->setGeometry(geometry);
    return result;
}

// The widgets of one tab, named per record kind.
struct TabNames {
    QString sheet, bar, label, labelText, edit, searchButton, grid, viewer;
};

struct TabWidgets {
    QWidget *sheet;
    QFrame *bar;
    QLabel *label;
    QLineEdit *edit;
    QPushButton *searchButton;
    platform::DataGrid *grid;
    platform::PdfViewer *viewer;
};

// Search bar across the top (46 high), the list at the left (201 wide) and
// the viewer, hidden until a document is shown, in the rest.
TabWidgets createTab(const TabNames &names, QTabWidget *pageControl)
{
    TabWidgets tab{};
    tab.sheet = new QWidget(pageControl);
    tab.sheet->setObjectName(names.sheet);

    auto *bar = barPanel(names.bar, 46, tab.sheet);
    tab.bar = bar;
    // Places at the design width of a tab, 1406: each keeps its distance to
    // the bar's right edge (220, 93 and 12).
    bar->resize(1406, 46);
    tab.label = new QLabel(names.labelText, bar);
    tab.label->setObjectName(names.label);
    tab.label->setFont(tahoma(16));
    tab.label->setGeometry(1153, 10, 33, 19);
    bar->anchorRight(tab.label, 220);

    tab.edit = new QLineEdit(bar);
    tab.edit->setObjectName(names.edit);
    tab.edit->setFont(tahoma(16));
    tab.edit->setGeometry(1192, 9, 121, 27);
    // Free text of any length: no limit of ours over Qt's own maximum.
    tab.edit->setMaxLength(std::numeric_limits<int>::max());
    bar->anchorRight(tab.edit, 93);

    tab.searchButton = button(names.searchButton, QStringLiteral("ค้นหา"), 0, QRect(1319, 9, 75, 27), bar);
    bar->anchorRight(tab.searchButton, 12);

    tab.grid = new platform::DataGrid(tab.sheet);
    tab.grid->setObjectName(names.grid);
    tab.grid->setFixedWidth(201);

    tab.viewer = new platform::PdfViewer(tab.sheet);
    tab.viewer->setObjectName(names.viewer);
    tab.viewer->setVisible(false);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Left-aligned so that the list stays at the left while the viewer is
    // hidden.
    body->addWidget(tab.grid, 0, Qt::AlignLeft);
    body->addWidget(tab.viewer, 1);

    auto *column = new QVBoxLayout(tab.sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addLayout(body, 1);
    return tab;
}

} // namespace

void TMainForm::createComponents()
{
    initImageList();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("QVZ-Print Build 2561-12-04 15.18"));
    setFont(tahoma(11));
    resize(designWidth, designHeight);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    createTitleBar(client);
    createButtonBar(client);
    createPageControl(client);
    layout->addWidget(AdvPanel1);
    layout->addWidget(cxPageControl1, 1);
    layout->addWidget(AdvPanel2);

    setFocusOrder();
}

void TMainForm::createTitleBar(QWidget *parent)
{
    AdvPanel1 = barPanel(QStringLiteral("AdvPanel1"), 57, parent);
    Label1 = new QLabel(QStringLiteral("Quelvane Print"), AdvPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = tahoma(27);
    font.setHintingPreference(QFont::PreferNoHinting);
    Label1->setFont(font);
    Label1->move(15, 14);
    Label1->adjustSize();
}

void TMainForm::createButtonBar(QWidget *parent)
{
    auto *bar = barPanel(QStringLiteral("AdvPanel2"), 38, parent);
    AdvPanel2 = bar;
    bar->resize(designWidth, 38);
    BtnDB = button(QStringLiteral("BtnDB"), QStringLiteral("ตั้งค่า"), 3, QRect(4, 6, 75, 27), bar);
    BtnPrint = button(QStringLiteral("BtnPrint"), QStringLiteral("Print"), 1, QRect(1242, 6, 75, 27), bar);
    bar->anchorRight(BtnPrint, 97);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("ปิด"), 2, QRect(1323, 6, 75, 27), bar);
    bar->anchorRight(cxButton2, 16);
}

void TMainForm::createPageControl(QWidget *parent)
{
    cxPageControl1 = new QTabWidget(parent);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));

    const TabWidgets opd =
        createTab({QStringLiteral("cxTabSheet3"), QStringLiteral("AdvPanel5"), QStringLiteral("Label2"),
                   QStringLiteral("HN :"), QStringLiteral("TxtHN"), QStringLiteral("BtnHNSearch"),
                   QStringLiteral("cxGrid1"), QStringLiteral("PDFOPD")},
                  cxPageControl1);
    cxTabSheet3 = opd.sheet;
    AdvPanel5 = opd.bar;
    Label2 = opd.label;
    TxtHN = opd.edit;
    BtnHNSearch = opd.searchButton;
    cxGrid1 = opd.grid;
    PDFOPD = opd.viewer;
    cxPageControl1->addTab(cxTabSheet3, QStringLiteral("OPD"));

    const TabWidgets ipd =
        createTab({QStringLiteral("cxTabSheet4"), QStringLiteral("AdvPanel6"), QStringLiteral("Label3"),
                   QStringLiteral("AN :"), QStringLiteral("TxtAN"), QStringLiteral("BtnANSearch"),
                   QStringLiteral("cxGrid2"), QStringLiteral("PDFIPD")},
                  cxPageControl1);
    cxTabSheet4 = ipd.sheet;
    AdvPanel6 = ipd.bar;
    Label3 = ipd.label;
    TxtAN = ipd.edit;
    BtnANSearch = ipd.searchButton;
    cxGrid2 = ipd.grid;
    PDFIPD = ipd.viewer;
    cxPageControl1->addTab(cxTabSheet4, QStringLiteral("IPD"));

    cxPageControl1->setCurrentWidget(cxTabSheet3);
}

// Button bar first (close, Print, settings), then the page control; on each
// tab the edit, the search button, the viewer and the list.
void TMainForm::setFocusOrder()
{
    const QList<QWidget *> order{cxButton2, BtnPrint, BtnDB, cxPageControl1, TxtHN,  BtnHNSearch,
                                 PDFOPD,    cxGrid1,  TxtAN, BtnANSearch,    PDFIPD, cxGrid2};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

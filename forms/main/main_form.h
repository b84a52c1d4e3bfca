#pragma once
// The main window: a title bar, the "OPD" and "IPD" tabs, each with a search
// bar, a document list and a PDF viewer, and the button bar. It owns the
// database connection with all list, document, permission and audit queries,
// and the state of the signed-in user. The searches, row clicks, Print and the
// settings button are wired up by the code that carries those behaviours.
// Each group of methods below lives in the file of this folder that its
// comment names (main_form.cpp where none is named).

#include "config/tconfig.h"
#include "records/record_kind.h"

#include <QMainWindow>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace platform {
class DataGrid;
class DbConnection;
class DbQuery;
class PdfViewer;
class QueryTableModel;
struct GridCanvas;
struct GridCellViewInfo;
} // namespace platform

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Sets MainForm to the new instance before anything else. Raises
    // platform::AppError when a viewer cannot be created; MainForm is then
    // reset and no window is left behind.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Title bar.
    QFrame *AdvPanel1 = nullptr;
    QLabel *Label1 = nullptr;

    // Page control with the outpatient and inpatient tabs.
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet3 = nullptr; // "OPD"
    QWidget *cxTabSheet4 = nullptr; // "IPD"

    QFrame *AdvPanel5 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TxtHN = nullptr;
    QPushButton *BtnHNSearch = nullptr;
    platform::DataGrid *cxGrid1 = nullptr;
    platform::PdfViewer *PDFOPD = nullptr;

    QFrame *AdvPanel6 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *TxtAN = nullptr;
    QPushButton *BtnANSearch = nullptr;
    platform::DataGrid *cxGrid2 = nullptr;
    platform::PdfViewer *PDFIPD = nullptr;

    // Button bar.
    QFrame *AdvPanel2 = nullptr;
    QPushButton *BtnDB = nullptr;
    QPushButton *BtnPrint = nullptr;
    QPushButton *cxButton2 = nullptr;

    // Database connection and the queries on it.
    platform::DbConnection *MySQLConnection = nullptr;
    platform::DbQuery *QryOPD = nullptr;
    platform::DbQuery *QryIPD = nullptr;
    platform::DbQuery *QryDetail = nullptr;
    platform::DbQuery *QryIPDDetail = nullptr;
    platform::DbQuery *QryOPDPermission = nullptr;
    platform::DbQuery *QryIPDPermission = nullptr;
    platform::DbQuery *QryOPDLog = nullptr;
    platform::DbQuery *QryIPDLog = nullptr;
    platform::QueryTableModel *DsOPD = nullptr;
    platform::QueryTableModel *DsIPD = nullptr;

    // Runs the deferred start-up once, about a second after creation.
    QTimer *Timer1 = nullptr;

    // State of the session.
    TConfig AppConfig;
    QString loginuser;
    int IPD_Group = 0, OPD_Group = 0;
    bool IPD_Permission = false, OPD_Permission = false;
    QString OPD_Table, IPD_Table;

    // Reads the settings file into AppConfig.
    void Read_INIFile();
    // The deferred start-up sequence (first tick of Timer1).
    void Timer1Timer();
    // The settings button: one more connection settings window, modal.
    void BtnDBClick();
    // The close button: closes the window, which ends the program.
    void cxButton2Click();
    // show_document.cpp. Writes the document of the kind's current
    // list row to the kind's document file and shows it in the kind's viewer,
    // fitted to the page. False when the row has no document (then, with
    // reportMissing, "ไม่พบภาพแสกน" is shown). Raises on any failure. Unless
    // it opens a new document file, the viewer is left showing nothing.
    bool Show_Document(RecordKind kind, bool reportMissing);
    // write_log.cpp. Writes one audit row of the kind: the signed-in
    // user, the action, the detail, the local time and the workstation's
    // address.
    void Write_Log(RecordKind kind, const QString &action, const QString &detail);

    // outpatient_search.cpp. The HN search (button or Enter), and a
    // click on a row of the outpatient list.
    void BtnHNSearchClick();
    // Enter (either Enter key, any modifier) searches.
    void TxtHNKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void cxGrid1DBTableView1CellClick();

    // inpatient_search.cpp. The AN search (button only: Enter in the
    // AN edit starts nothing), and a click on a row of the inpatient list.
    void BtnANSearchClick();
    void cxGridDBTableView1CellClick();

    // print.cpp. Hands the active tab's document file to the
    // desktop's PDF application when that tab's list holds rows.
    void BtnPrintClick();

    // The components and state of one record kind.
    struct KindParts {
        platform::DbQuery *list;
        platform::DbQuery *detail;
        platform::DbQuery *log;
        QString *table;
        QString fileName;
        platform::PdfViewer *viewer;
    };
    KindParts partsOf(RecordKind kind);

    // Colours the outpatient list: the focused row light salmon, the others
    // white.
    void cxGrid1DBTableView1CustomDrawCell(platform::DataGrid *Sender, platform::GridCanvas &ACanvas,
                                           const platform::GridCellViewInfo &AViewInfo, bool &ADone);

    // main_form_tabs.cpp. Shows or hides a tab of the page control. Hiding
    // the active tab leaves no active page: no tab selected, the page area
    // empty, until the user picks a visible tab.
    void setTabSheetVisible(QWidget *sheet, bool visible);
    bool isTabSheetVisible(QWidget *sheet) const;
    // The page in front of the user; nullptr while no page is active.
    QWidget *activePage() const;
    // A visible tab's page, or nullptr for none.
    void setActivePage(QWidget *sheet);

private:
    // main_form_tabs.cpp: both tabs hidden until a sign-in.
    void createTabVisibility();
    void pageChanged();
    QWidget *NoActivePage = nullptr; // blank page, current while none is active
    QWidget *firstPage_ = nullptr;   // selected when shown while none is active
    bool switchingTabs_ = false;

    // main_form_layout.cpp: the widgets.
    void createComponents();
    void createTitleBar(QWidget *parent);
    void createButtonBar(QWidget *parent);
    void createPageControl(QWidget *parent);
    void setFocusOrder();
    // main_form_data.cpp: the connection, the queries with their statements
    // and the list models.
    void createDataComponents();
    // record_handlers.cpp: buttons, keys and list clicks of the two tabs.
    void connectRecordHandlers();
};

// The one main window (set while it is being created).
extern TMainForm *MainForm;
// The main window for the dialogs that work on its connection and state;
// raises platform::AppError when there is none.
TMainForm &requireMainForm();

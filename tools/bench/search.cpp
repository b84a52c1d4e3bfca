// qvz_bench_search: one outpatient search of the benchmark, in the program's
// real main window on the offscreen platform. The window is connected, a user
// signs in through the real sign-in window (so the window and the connection
// are as a sign-in leaves them), the HN is typed, and BtnHNSearchClick runs
// as the button would run it. Measured from the call:
//   written: until the document file "opd.pdf" is in place, whole: the
//            program writes a temporary file and renames it over "opd.pdf",
//            and this program is linked with --wrap=rename, so the rename
//            call is seen as it returns (the program itself is unchanged; a
//            thread watching the folder would see it only after its own
//            wake-up, a few ms late on a busy machine);
//   drawn:   until the viewer has drawn the first page (the view's page
//            renderer has delivered page 1 and the view's next paint is done);
// and the growth of the peak resident set (VmHWM) over the idle size, up to
// the drawn page. The steps in between are noted from the signals the
// program's objects send anyway: the list query's and the document query's
// opened(), the viewer's document turning Ready, and the handler's return.
//
//   qvz_bench_search --host H --port P --user U --password W --database D
//                    --signin-user NAME --signin-password PW
//                    --hn TYPED --folder DIR [--expect-bytes N]
//
// Prints one line: "search written_ms=<t> drawn_ms=<t> list_ms=<t>
// fetched_ms=<t> loaded_ms=<t> handler_ms=<t> idle_kb=<rss> peak_kb=<hwm>
// growth_kb=<hwm - rss> written_growth_kb=<the same when the file arrived>
// drawn_rss_kb=<resident set over idle at the drawn page> pages=<n>", every
// time from the call. Exits 1 when the search fails, shows a box, or writes a
// file of another size.

#include "forms/login/login_form.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "tools/bench/process_memory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

using Clock = std::chrono::steady_clock;

namespace {

// The rename of the document file into place, seen from the link.
struct Arrival {
    bool seen = false;
    Clock::time_point at;
    long peakKb = -1; // the peak resident set at that moment
} arrival;

} // namespace

extern "C" int __real_rename(const char *from, const char *to);

extern "C" int __wrap_rename(const char *from, const char *to)
{
    const int result = __real_rename(from, to);
    const char *name = std::strrchr(to, '/');
    if (result == 0 && std::strcmp(name ? name + 1 : to, "opd.pdf") == 0 && !arrival.seen) {
        arrival.at = Clock::now();
        arrival.seen = true;
        arrival.peakKb = bench::peakKb();
    }
    return result;
}

namespace {

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes the moment the view has drawn the first page: the view's page
// renderer (a child of the view) has delivered page 1, and the paint of the
// viewport that follows is done.
class FirstPageDrawn : public QObject {
public:
    FirstPageDrawn(QPdfView *view, std::function<void()> onDrawn) : view_(view), onDrawn_(std::move(onDrawn))
    {
        auto *renderer = view->findChild<QPdfPageRenderer *>();
        if (!renderer)
            throw std::runtime_error("the PDF view has no page renderer");
        connect(renderer, &QPdfPageRenderer::pageRendered, this,
                [this](int page, QSize, const QImage &, QPdfDocumentRenderOptions, quint64) {
                    if (page == 0)
                        rendered_ = true;
                });
        view->viewport()->installEventFilter(this);
    }
    bool drawn() const { return drawn_; }
    Clock::time_point at() const { return at_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != view_->viewport() || event->type() != QEvent::Paint || !rendered_ || drawn_
            || painting_)
            return false;
        // The view paints now (the scroll area's own filter comes next), then
        // the moment is noted; the paint is not delivered a second time.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        at_ = Clock::now();
        drawn_ = true;
        onDrawn_();
        return true;
    }

private:
    QPdfView *view_;
    std::function<void()> onDrawn_;
    bool rendered_ = false;
    bool drawn_ = false;
    bool painting_ = false;
    Clock::time_point at_;
};

int run(const QCommandLineParser &args)
{
    const QString folder = QDir(args.value("folder")).absolutePath();
    if (!QDir::setCurrent(folder))
        throw std::runtime_error("cannot enter the folder");

    auto *window = new TMainForm;
    window->Timer1->stop(); // no start-up sequence: connected and signed in here
    window->MySQLConnection->setServer(args.value("host"));
    window->MySQLConnection->setPort(args.value("port").toInt());
    window->MySQLConnection->setUsername(args.value("user"));
    window->MySQLConnection->setPassword(args.value("password"));
    window->MySQLConnection->setDatabase(args.value("database"));
    window->MySQLConnection->open();
    {
        TLoginForm login;
        login.TxtUser->setText(args.value("signin-user"));
        login.txtPassword->setText(args.value("signin-password"));
        login.BtnOKClick();
        if (login.result() != 1 || !window->OPD_Permission)
            throw std::runtime_error("the sign-in failed: "
                                     + platform::MessageSeam::texts().join(QLatin1Char('|')).toStdString());
    }
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window))
        throw std::runtime_error("the main window was not shown");

    QEventLoop loop;
    FirstPageDrawn drawn(window->PDFOPD->view(), [&loop] { loop.quit(); });
    // Idle: the window has painted and nothing is pending.
    QTest::qWait(200);
    window->TxtHN->setText(args.value("hn"));

    // The steps, as the program's objects report them.
    Clock::time_point listed, fetched, loaded;
    QObject::connect(window->QryOPD, &platform::DbQuery::opened, [&listed] { listed = Clock::now(); });
    QObject::connect(window->QryDetail, &platform::DbQuery::opened, [&fetched] { fetched = Clock::now(); });
    QObject::connect(window->PDFOPD->document(), &QPdfDocument::statusChanged,
                     [&loaded](QPdfDocument::Status status) {
                         if (status == QPdfDocument::Status::Ready)
                             loaded = Clock::now();
                     });

    if (!bench::resetPeak())
        throw std::runtime_error("cannot reset the peak resident set (/proc/self/clear_refs)");
    const long idleKb = bench::residentKb();

    const Clock::time_point start = Clock::now();
    window->BtnHNSearchClick();
    const Clock::time_point handlerEnd = Clock::now();
    if (!drawn.drawn()) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const long peak = bench::peakKb();
    const long endKb = bench::residentKb();

    if (!platform::MessageSeam::shown().isEmpty())
        throw std::runtime_error("the search showed a box: "
                                 + platform::MessageSeam::texts().join(QLatin1Char('|')).toStdString());
    if (!arrival.seen)
        throw std::runtime_error("opd.pdf was not renamed into place");
    if (!drawn.drawn())
        throw std::runtime_error("the first page was not drawn within 60 s");
    const qint64 size = QFileInfo(QStringLiteral("opd.pdf")).size();
    if (args.isSet("expect-bytes") && size != args.value("expect-bytes").toLongLong())
        throw std::runtime_error("opd.pdf has " + std::to_string(size) + " bytes, not the stored document's");

    std::printf("search written_ms=%.3f drawn_ms=%.3f list_ms=%.3f fetched_ms=%.3f loaded_ms=%.3f "
                "handler_ms=%.3f idle_kb=%ld peak_kb=%ld growth_kb=%ld written_growth_kb=%ld "
                "drawn_rss_kb=%ld pages=%d\n",
                msBetween(start, arrival.at), msBetween(start, drawn.at()), msBetween(start, listed),
                msBetween(start, fetched), msBetween(start, loaded), msBetween(start, handlerEnd), idleKb,
                peak, peak - idleKb, arrival.peakKb - idleKb, endKb - idleKb, window->PDFOPD->pageCount());
    delete window;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: the code page from the locale, then the application.
    platform::initAnsiCodePageFromLocale();
    QApplication app(argc, argv);
    platform::MessageSeam::startRecording();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One outpatient search in the real main window."));
    parser.addHelpOption();
    parser.addOptions({
        {"host", "Server host.", "host", "127.0.0.1"},
        {"port", "Server port.", "port", "3306"},
        {"user", "Login.", "user"},
        {"password", "Password.", "password"},
        {"database", "Record database.", "name"},
        {"signin-user", "Record-system user who signs in.", "name"},
        {"signin-password", "That user's password.", "password"},
        {"hn", "The HN as typed.", "hn"},
        {"folder", "The program's current folder (the document file goes there).", "dir"},
        {"expect-bytes", "Size of the stored document.", "n"},
    });
    parser.process(app);
    try {
        return run(parser);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qvz_bench_search: %s\n", e.what());
        return 1;
    }
}

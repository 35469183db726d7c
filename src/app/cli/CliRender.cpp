// --render: paints the chart of a view without a window, as PNG, SVG, PDF or
// the call log of the recording canvas.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliPrompter.h"
#include "app/cli/CliViewLoad.h"
#include "chart/Repaint.h"
#include "chart/RowLayout.h"
#include "chart/TimeWindow.h"
#include "model/Workspace.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/FastPng.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/SvgCanvas.h"

namespace chartlog {

namespace {

// The largest picture side --size takes, and the most a fitted height gets.
constexpr int kMaxRenderSide = 10000;

enum class Output { Png, Svg, Pdf, Calls };

struct RenderOptions {
    std::string OutPath;
    Output Kind = Output::Png;
    PaintBox Box{1200, 700};
    bool SizeGiven = false;  // else the height fits every row
    TDateTime Now = 0;
    std::optional<TDateTime> From, To;
    int HourZoom = 0;
    int HourOffset = 0;
    int TopRow = 0;
    bool Overlay = false;  // the previous period laid over
};

// The options read and checked; a wrong one is a UsageError.
RenderOptions ParseOptions(const CliArgs& args) {
    RenderOptions o;
    const std::string out = *args.Get("render");
    std::string ext = out.substr(std::min(out.size(), out.rfind('.')));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext == ".png")
        o.Kind = Output::Png;
    else if (ext == ".svg")
        o.Kind = Output::Svg;
    else if (ext == ".pdf")
        o.Kind = Output::Pdf;
    else if (ext == ".calls")
        o.Kind = Output::Calls;
    else
        throw UsageError("--render writes OUT.png, OUT.svg, OUT.pdf or OUT.calls, not '" + out +
                         "'");
    o.OutPath = out;
    args.Required("view", "VIEW.HSV");
    if (auto size = args.Get("size")) {
        const size_t x = size->find_first_of("xX");
        int w = 0, h = 0;
        if (x == std::string::npos || !TryStrToInt(size->substr(0, x), w) ||
            !TryStrToInt(size->substr(x + 1), h) || w < 1 || h < 1 || w > 10000 || h > 10000)
            throw UsageError("--size needs WIDTHxHEIGHT in pixels (1 to 10000), not '" + *size +
                             "'");
        o.Box = {w, h};
        o.SizeGiven = true;
    }
    o.Now = args.DateTime("now").value_or(chartlog::Now());
    o.From = args.Date("from");
    o.To = args.Date("to");
    if (args.Has("hour-offset") && !args.Has("hour-zoom"))
        throw UsageError("--hour-offset needs --hour-zoom");
    o.HourZoom = args.Int("hour-zoom", 1, 5).value_or(0);
    o.HourOffset = args.Int("hour-offset", 0, 23).value_or(0);
    o.TopRow = args.Int("top-row", 0, 1 << 30).value_or(0);
    o.Overlay = args.Has("overlay");
    return o;
}

// The period as the window would show it: the initial one, or the options'.
void SetWindow(Workspace& ws, const RenderOptions& o) {
    SetInitialPeriod(ws, o.Now);
    if (o.HourZoom > 0) {
        ws.PeriodStart = o.From ? *o.From : WholeDays(o.Now);
        ws.HourZoom = o.HourZoom;
        ws.HourOffset = o.HourOffset;
        // The period dialog can set an end while hours are shown; the header
        // then shows it. Without one, the end is where the hours end.
        ws.PeriodEnd =
            o.To ? *o.To : ws.PeriodStart + (o.HourOffset + HoursShown(o.HourZoom) > 24 ? 1 : 0);
    } else {
        if (o.From) ws.PeriodStart = *o.From;
        if (o.To) ws.PeriodEnd = *o.To;
    }
    ws.TopRow = o.TopRow;
    ws.PrevPeriod = o.Overlay;
}

// Loads the history on a thread of its own while Qt starts and the paint
// reads the view: a workspace of its own reads the view's rows (without
// measuring text) and loads their history. The paint's own load then finds
// that table current (the same file, rows and conventions), reads only
// what was appended meanwhile and reports as always; where it is not
// current, the paint's load reads the whole file again.
class HistoryPreload {
public:
    HistoryPreload(const CliArgs& args, const FormatSettings& fs)
        : thread_([this, view = CliViewOf(args), fs] { Run(view, fs); }) {}
    ~HistoryPreload() {
        if (thread_.joinable()) thread_.join();
    }
    HistoryPreload(const HistoryPreload&) = delete;
    HistoryPreload& operator=(const HistoryPreload&) = delete;

    // Waits for the load and gives its table to `ws`.
    void HandTo(Workspace& ws) {
        if (thread_.joinable()) thread_.join();
        if (!loaded_) return;
        ws.Table = std::move(early_.Table);
        ws.HistCount = early_.HistCount;
        ws.TimesRising = early_.TimesRising;
        loaded_ = false;
    }

private:
    void Run(const CliView& view, const FormatSettings& fs) {
        std::ostringstream quiet;  // the paint's load says what went wrong
        CliPrompter prompter(quiet);
        early_.FmtSettings = fs;
        try {
            loaded_ = LoadCliView(early_, view, prompter, quiet) &&
                      LoadCliHistory(early_, view, prompter) > 0;
        } catch (const std::exception&) {
            loaded_ = false;  // out of memory, say: the paint's load tries again
        }
    }

    Workspace early_;
    bool loaded_ = false;
    std::thread thread_;  // last, so that it starts with the rest in place
};

// Loads the view and history measured with `c`, paints, returns the exit
// code; kNothingPainted when the view could not be read.
constexpr int kNothingPainted = -1;

int Paint(Workspace& ws, Canvas& c, const CliArgs& args, const RenderOptions& o, WalkMode walk,
          std::ostream& err, HistoryPreload* preload = nullptr) {
    CliPrompter prompter(err);
    MeasureChartText(ws, c);
    CliView view = CliViewOf(args);
    view.TextWidth = [&c](const TFont& f, const std::string& text) {
        c.Font = f;
        return c.TextWidth(text);
    };
    if (!LoadCliView(ws, view, prompter, err)) return kNothingPainted;
    const int before = prompter.Count();
    if (preload) preload->HandTo(ws);
    LoadCliHistory(ws, view, prompter);
    SetWindow(ws, o);
    PaintContext ctx{ws, c, o.Box, o.Now, walk};
    Repaint(ctx);
    // A missing or empty history is an error of the command; the picture
    // (rows without values) is written all the same.
    return ws.HistCount < 1 && prompter.Count() > before ? kExitFailed : 0;
}

// Without --size the picture is as high as every row of the view from the
// top row needs (the window would let the user scroll to the rest); the view
// alone decides that, measured as the picture will be.
void FitHeight(RenderOptions& o, const CliArgs& args, Canvas& measure, std::ostream& err) {
    if (o.SizeGiven) return;
    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    MeasureChartText(ws, measure);
    CliView view = CliViewOf(args);
    view.TextWidth = [&measure](const TFont& f, const std::string& text) {
        measure.Font = f;
        return measure.TextWidth(text);
    };
    std::ostringstream quiet;  // the paint itself reports a view it cannot read
    if (!LoadCliView(ws, view, prompter, quiet)) return;
    ws.TopRow = o.TopRow;
    o.Box.Height = HeightOfAllRows(ws, kMaxRenderSide);
}

bool Write(const std::string& path, const QByteArray& bytes, std::ostream& err) {
    if (AtomicWriteFile(path,
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return true;
    err << "chartlog: cannot write " << path << "\n";
    return false;
}

// A Qt application for fonts and painting; without a display, as rendering
// never shows a window.
QtMessageHandler previousHandler = nullptr;

// Standard error is for the command's own messages: Qt's notice about a
// missing runtime folder (usual without a desktop session) is dropped.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (previousHandler) previousHandler(type, context, text);
}

// The platform Qt is to start with; set before any other thread runs, as
// setting the environment may not meet a read of it on another thread.
void ChooseGuiPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // Windows' offscreen platform reads its fonts from a folder (FreeType),
    // by default one beside Qt's libraries that a static program has not:
    // the system's fonts folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
        qputenv("QT_QPA_FONTDIR", (windows + QStringLiteral("\\Fonts")).toLocal8Bit());
    }
#endif
}

std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    previousHandler = qInstallMessageHandler(QuietHandler);
    static int argc = 1;
    static char name[] = "chartlog";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int CmdRender(const CliArgs& args, std::ostream&, std::ostream& err) {
    RenderOptions o = ParseOptions(args);
    Workspace ws;
    ApplySystemFormatSettings(ws);

    if (o.Kind == Output::Calls) {
        RecordingCanvas probe(o.Box.Width, o.Box.Height);
        FitHeight(o, args, probe, err);
        // The log shows every call the rules make: always the plain walk.
        RecordingCanvas c(o.Box.Width, o.Box.Height);
        const int rc = Paint(ws, c, args, o, WalkMode::Plain, err);
        if (rc == kNothingPainted) return kExitFailed;
        if (!Write(o.OutPath, QByteArray::fromStdString(c.Log()), err)) return kExitFailed;
        return rc;
    }

    if (!QCoreApplication::instance()) ChooseGuiPlatform();
    HistoryPreload preload(args, ws.FmtSettings);
    auto app = EnsureGuiApplication();
    RegisterFallbackFonts();
    {
        QImage probeImage(8, 8, QImage::Format_RGB32);
        QtCanvas probe(probeImage);
        FitHeight(o, args, probe, err);
    }
    QByteArray bytes;
    int rc = 0;
    if (o.Kind == Output::Png) {
        QImage image = ChartPicture(o.Box.Width, o.Box.Height);
        image.fill(Qt::white);
        {
            QtCanvas c(image);
            rc = Paint(ws, c, args, o, WalkMode::Auto, err, &preload);
        }
        bytes = FastPng(image);
    } else if (o.Kind == Output::Pdf) {
        PdfCanvas pdf(QSize(o.Box.Width, o.Box.Height));
        rc = Paint(ws, pdf.Paint(), args, o, WalkMode::Auto, err, &preload);
        bytes = pdf.Finish();
    } else {
        SvgCanvas svg(QSize(o.Box.Width, o.Box.Height));
        rc = Paint(ws, svg.Paint(), args, o, WalkMode::Auto, err, &preload);
        bytes = svg.Finish();
    }
    if (rc == kNothingPainted) return kExitFailed;
    if (!Write(o.OutPath, bytes, err)) return kExitFailed;
    return rc;
}

}  // namespace chartlog

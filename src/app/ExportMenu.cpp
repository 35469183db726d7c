// The "E&xport" menu: the chart as a picture file, on the printer and on the
// clipboard, and the visible entries as CSV. Files and printer get the chart
// from the same repaint as the screen, on another canvas.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "app/MainWindow.h"
#include "chart/Repaint.h"
#include "model/ExportCommands.h"
#include "platform/Prompter.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/SvgCanvas.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/PaintBoxWidget.h"

namespace chartlog {

namespace {

// Repaints the chart of a box of `box`'s size onto `c`.
void PaintChart(Workspace& ws, Canvas& c, PaintBox box) {
    PaintContext ctx{ws, c, box, Now(), WalkMode::Auto};
    Repaint(ctx);
}

// The chart as the paint box shows it (without the readout); painted anew
// when the box has not painted at its present size yet.
QImage ChartImage(Workspace& ws, const PaintBoxWidget& box) {
    if (box.Image().size() == box.size()) return box.Image();
    QImage image = ChartPicture(box.width(), box.height());
    {
        QtCanvas canvas(image);
        PaintChart(ws, canvas, box.Box());
    }
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

void MainWindow::BuildExportMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("E&xport"));
    menu->setObjectName(QStringLiteral("ExportMp"));
    auto item = [this, menu](const char* name, const char* caption, void (MainWindow::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return a;
    };
    item("ExportImageMp", "Diagramm als &Bild...", &MainWindow::ExportImageMpClick);
    item("ExportCsvMp", "&Daten als CSV...", &MainWindow::ExportCsvMpClick);
    item("PrintMp", "&Drucken...", &MainWindow::PrintMpClick);
    QAction* copy =
        item("CopyChartMp", "In die &Zwischenablage kopieren", &MainWindow::CopyChartMpClick);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
}

void MainWindow::ExportImageMpClick() {
    Guarded([this] {
        std::string path;
        if (!ChooseExportFile(ws_, *prompter_, kImageFilter, ".png", path)) return;
        const ImageKind kind = ImageKindOf(path);
        if (kind == ImageKind::Unknown) {
            prompter_->ShowError(
                "Das Diagramm wird als PNG, SVG oder PDF gespeichert: "
                "die Dateiendung .png, .svg oder .pdf wählt das Format.");
            return;
        }
        PaintBoxWidget& box = *chartPage_->PaintBox;
        const QSize size = box.size();
        QByteArray bytes;
        if (kind == ImageKind::Png) {
            // The picture on the screen, as it was painted.
            bytes = PngBytes(ChartImage(ws_, box));
        } else if (kind == ImageKind::Svg) {
            SvgCanvas svg(size);
            PaintChart(ws_, svg.Paint(), box.Box());
            bytes = svg.Finish();
        } else {
            PdfCanvas pdf(size);
            PaintChart(ws_, pdf.Paint(), box.Box());
            bytes = pdf.Finish();
        }
        WriteExportFile(*prompter_, path,
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    });
}

void MainWindow::ExportCsvMpClick() {
    Guarded([this] { chartlog::ExportCsvMpClick(ws_, *prompter_); });
}

QPrinter& MainWindow::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
        printer_->setDocName(QStringLiteral("Chartlog"));
    }
    return *printer_;
}

void MainWindow::PrintChart(QPrinter& printer) {
    Guarded([&] {
        QPainter painter;
        if (!painter.begin(&printer)) {
            prompter_->ShowError("Der Drucker konnte nicht geöffnet werden.");
            return;
        }
        // The chart as laid out in the window, scaled to the printable area.
        const PaintBox box = chartPage_->PaintBox->Box();
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double scale = std::min(page.width() / box.Width, page.height() / box.Height);
        painter.scale(scale, scale);
        QtCanvas canvas(painter, QSize(box.Width, box.Height), QtCanvas::Mode::Vector);
        PaintChart(ws_, canvas, box);
    });
}

void MainWindow::PrintMpClick() {
    QPrintPreviewDialog preview(&Printer(), this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintChart(*printer); });
    preview.exec();
}

void MainWindow::CopyChartMpClick() {
    Guarded(
        [this] { QGuiApplication::clipboard()->setImage(ChartImage(ws_, *chartPage_->PaintBox)); });
}

}  // namespace chartlog

#include "app/window/WindowMain.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/window/MainWindow.h"
#include "app/window/QtTranslations.h"
#include "model/Texts.h"
#include "platform/qt/Fonts.h"

namespace chartlog {

namespace {

// An exception that escapes a handler is shown with its text, and the
// program goes on.
class ChartlogApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(activeWindow(), QString::fromUtf8(text::ErrorCaption),
                                  QString::fromUtf8(e.what()));
        }
        return false;
    }
};

}  // namespace

int RunWindow(int argc, char** argv, MainWindowServices services) {
    ChartlogApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chartlog"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("chartlog"));
    InstallGermanQtTexts();
    RegisterFallbackFonts();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    int rc = 0;
    try {
        MainWindow window(std::move(services));
        window.show();
        rc = app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString::fromUtf8(text::ErrorCaption),
                              QString::fromUtf8(e.what()));
        return 1;
    }
    return rc;
}

}  // namespace chartlog

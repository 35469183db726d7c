#include "QtApp.h"

#include <QGuiApplication>

namespace chartlog::test {

void EnsureQtApp() {
    if (QCoreApplication::instance()) return;
    // The tests paint into images; they never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_chart";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics may already be gone.
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace chartlog::test

// One QGuiApplication for the tests that paint with Qt (offscreen).
#pragma once

namespace chartlog::test {

void EnsureQtApp();

}  // namespace chartlog::test

// Names of the controls on the pages: the object name every control carries
// (the name the system gives it, so tests and tools find it) and the name a
// screen reader reads: its caption, else its label's text, else its hint.
#pragma once

#include <QString>

class QLabel;
class QWidget;
class QAbstractButton;

namespace chartlog {

// The caption without its "&" accelerator marks ("&&" stays one "&").
QString PlainCaption(const QString& caption);

// Object name and accessible name of a control.
void NameControl(QWidget* control, const char* objectName, const QString& accessibleName);

// A label in front of `buddy`: the label's "&" key moves to it, and the
// control is read out by the label's text.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, const char* buddyName);

// A label whose text is a value: the screen reader reads the value, so the
// accessible name follows the text.
void SetCaption(QLabel* label, const QString& text);

// A small button with a picture and a hint, read out by its hint.
void NameSpeedButton(QAbstractButton* button, const char* objectName, const QString& hint);

}  // namespace chartlog

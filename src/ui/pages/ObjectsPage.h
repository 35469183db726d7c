// The "Objekte" tab page of the main window: the project's objects, the
// view's objects in row order, and the settings of the selected view object.
// Its handlers read the widgets, call the core (ViewComposition,
// ObjectSettings) and mirror the result; the chart follows through the
// workspace's change flags when its page is shown again.
#pragma once

#include <string>
#include <vector>

#include "ui/pages/Page.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace chartlog {

class ColorPanel;
struct ObjPanel;
class ViewObjectList;

class ObjectsPage : public Page {
public:
    ObjectsPage(WindowContext& ctx, QWidget* parent = nullptr);

    // Page: the lists mirror the workspace again (after a view or project
    // was read or a new view begun).
    void Refill() override;
    // = ObjectsPgShow.
    void PageShown() override;
    // The focused field's exit, then ObjectsPnExit and ObjectsPgExit; a
    // ConvertError of the write-back goes to the window's error box.
    void PageLeft() override;
    void CommitEdit() override;

    // The main-object list from the view's numeric objects; the view reader
    // calls it through the window's ViewLoaded hook.
    void FillMainObjList();

    // Handlers, each a short adapter over the core.
    void CreateHistObjBtClick();
    void HistObjBoxClick();
    bool HistObjBoxDragOver(const QObject* source) const;
    // A drop at `y` in the list's coordinates.
    void HistObjBoxDragDrop(int y);
    void DeleteBtClick();
    void MoveUpBtClick();
    void MoveDownBtClick();
    void ObjDescrEdExit();
    void HeightSEExit();
    void CurMinValSEExit();
    void CurMaxValSEExit();
    void PenWidthSEExit();
    void SkalaUnitsCBExit();
    void FontSizeSkalaCBExit();
    void MainObjCBExit();
    void ColorPnClick();
    void ColorCBClick();
    void ShowOptionsRBClick();
    void DrawTypeCBClick();
    void ObjectsPgShow();
    void ObjectsPnExit();
    void ObjectsPgExit();

private:
    void BuildControls();
    void Wire();
    int SelectedHistObj() const;
    // Shows the view list again and selects `row` (-1: none) without
    // running the click handler.
    void MirrorHistObjBox(int row);
    void MirrorObjBox();
    void ShowPanel(const ObjPanel& p);
    void SetStateListVisible(bool visible);

    QListWidget* ObjBox = nullptr;
    QToolButton* CreateHistObjBt = nullptr;
    ViewObjectList* HistObjBox = nullptr;
    QToolButton* MoveUpBt = nullptr;
    QToolButton* MoveDownBt = nullptr;
    QToolButton* DeleteBt = nullptr;
    QFrame* ObjSettingPn = nullptr;
    QLineEdit* ObjDescrEd = nullptr;
    QSpinBox* HeightSE = nullptr;
    ColorPanel* ColorPn = nullptr;
    QLabel* ColorIdxLb = nullptr;
    QComboBox* ColorCB = nullptr;
    QGroupBox* ShowOptionsRB = nullptr;
    QButtonGroup* showOptions_ = nullptr;
    QGroupBox* NumPn = nullptr;
    QSpinBox* CurMinValSE = nullptr;
    QSpinBox* CurMaxValSE = nullptr;
    QSpinBox* PenWidthSE = nullptr;
    QFrame* SkalaPn = nullptr;
    QComboBox* SkalaUnitsCB = nullptr;
    QComboBox* FontSizeSkalaCB = nullptr;
    QComboBox* DrawTypeCB = nullptr;
    QLabel* MainObjLb = nullptr;
    QComboBox* MainObjCB = nullptr;

    // The items of MainObjCB as the files hold them (Windows-1252).
    std::vector<std::string> mainObjItems_;
};

}  // namespace chartlog

// CGuiTypeRegistry: the GUI definitions of the .gui files by name, the windows built from them, and the
// dispatch of clicks to the elements of the drawn layers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/nametree.h"
#include "korvathlib/graphics/guiobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

class CGraphics;
class CGuiLayer;
class CGuiObjectType;
class CGuiTypeRegistry;
class CKeyboard;
class CMouse;
class CPortraitType;
class CWindow;
struct CInputEvent;

// The keywords of the definitions the registry builds, inside guitypes blocks and inside windows.
enum EGuiTypeKeyword : int32_t
{
    GUI_TYPE_BUTTON = KW_guiButtonType,
    GUI_TYPE_TEXT_BOX = KW_textBoxType,
    GUI_TYPE_WINDOW = KW_windowType,
    GUI_TYPE_LIST_BOX = KW_listBoxType,
    GUI_TYPE_ICON = KW_iconType,
    GUI_TYPE_INSTANT_TEXT_BOX = KW_instantTextBoxType,
};

// The definition of a keyword, its keyword set; null for a keyword that is none of EGuiTypeKeyword.
std::unique_ptr<CGuiObjectType> CreateGuiType(int32_t keyword, CGraphics& graphics, CGuiTypeRegistry& registry);

// Main thread only.
class CGuiTypeRegistry : public CPersistent
{
public:
    explicit CGuiTypeRegistry(CGraphics& graphics);
    ~CGuiTypeRegistry() override;

    // A .gui file is read through Read: each `guitypes` block adds its definitions (a name read later
    // replaces the earlier one); a definition of a kind the registry does not build is reported
    // "Unexpected" and skipped. Other top-level keys are passed over without a report.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // After the last file: every definition fills what it leaves out from the ones it names.
    void ResolveAll();

    // The definition of the name (ASCII letters in any case); null when there is none.
    CGuiObjectType* FindType(const CString& name) const;
    // The window of the window definition of the name, placed on the screen and added to the layer (the
    // registry's own layer when none is given); null, creating nothing, when no window definition has
    // the name.
    CWindow* CreateWindow(const CString& name, CGuiLayer* layer = nullptr);
    CGuiLayer& GetLayer() const { return *m_Layer; }
    CGraphics& GetGraphics() const { return m_Graphics; }
    // The portrait types of the graphics object, whose layers offsets files move.
    std::vector<CPortraitType*> GetPortraitTypes() const;

    // Delivers the frame's input to the elements of the drawn layers: a release of the left button
    // clicks the element under the mouse. True when an element took a click.
    bool DispatchInput(const std::vector<CInputEvent>& events, CMouse* mouse, CKeyboard* keyboard);

private:
    friend class CGuiTypesBlock;
    void AddType(std::unique_ptr<CGuiObjectType> type);

    CGraphics& m_Graphics;
    std::unique_ptr<CGuiLayer> m_Layer;
    // Definitions a later one of the same name replaced stay here, since elements may point to them.
    std::vector<std::unique_ptr<CGuiObjectType>> m_Types;
    CNameTree<CGuiObjectType*> m_Names{nullptr};
};

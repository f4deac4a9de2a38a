// CGuiObjectType: the base of the definitions read from the guitypes blocks of .gui files: a name, a
// position and the orientation that places it in its parent, and the element built from it.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"
#include "korvathlib/graphics/guiobject.h"
#include "korvathlib/persistent/persistent.h"

class CGraphics;
class CGuiTypeRegistry;

// The orientation codes: where in the parent a position is measured from.
enum EGuiOrientation : int32_t
{
    ORIENTATION_UPPER_LEFT = 0,
    ORIENTATION_UPPER_RIGHT = 1,
    ORIENTATION_LOWER_LEFT = 2,
    ORIENTATION_LOWER_RIGHT = 3,
    ORIENTATION_CENTER = 4,
    ORIENTATION_CENTER_UP = 5,
    ORIENTATION_CENTER_DOWN = 6,
};

// The code of an orientation word, letter case mattering; 0 for any other word.
int32_t ParseOrientation(const CString& word);
// The position moved by the orientation's offset in a parent of the given size (halves truncated).
SGuiPosition ApplyOrientation(int32_t orientation, SGuiPosition position, SGuiSize parent);

class CGuiObjectType : public CPersistent
{
public:
    CGuiObjectType(CGraphics& graphics, CGuiTypeRegistry& registry);

    // Reads name, position and orientation; any other key is reported "Unexpected" and skipped.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Once every file is read: fills what the definition leaves out from the definitions it names. The
    // registry passes itself for the look-up of names.
    virtual void InheritFromParent(const CGuiTypeRegistry& scope) {}
    // The element of this definition, placed by its orientation in a parent of the given size.
    virtual std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const = 0;

    const CString& GetName() const { return m_Name; }
    SGuiPosition GetPosition() const { return m_Position; }
    int32_t GetOrientation() const { return m_Orientation; }
    // Where the definition was read.
    const CString& GetSourceFile() const { return m_SourceFile; }
    int32_t GetSourceLine() const { return m_SourceLine; }
    void SetSource(const CParser& parser);

protected:
    // The position the element gets in a parent of the given size.
    SGuiPosition PlacedPosition(SGuiSize parentSize) const;

    CGraphics& m_Graphics;
    CGuiTypeRegistry& m_Registry;
    CString m_Name;
    SGuiPosition m_Position;
    int32_t m_Orientation = ORIENTATION_UPPER_LEFT;

private:
    CString m_SourceFile;
    int32_t m_SourceLine = 0;
};

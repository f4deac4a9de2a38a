// CPortraitType: a portrait made of sprite layers, read from a .gfx file, and the offsets files that move
// its layers.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

// The keyword of the .gfx entries read as portrait types.
inline constexpr int32_t PORTRAIT_TYPE_KEYWORD = KW_portraitType;

struct SPortraitLayer
{
    // As written in the entry's layer list, for example "GFX_beard:p3".
    CString name;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

// The layers are what the start-up needs of a portrait; the entry's other keys belong to the portraits'
// own reader and are passed over here.
class CPortraitType : public CPersistent
{
public:
    CPortraitType() { SetKeyword(PORTRAIT_TYPE_KEYWORD); }

    int32_t ReadMember(CParser& parser, int32_t key) override;

    const CString& GetName() const { return m_Name; }
    std::vector<SPortraitLayer>& GetLayers() { return m_Layers; }
    const std::vector<SPortraitLayer>& GetLayers() const { return m_Layers; }

private:
    CString m_Name;
    std::vector<SPortraitLayer> m_Layers;
};

// An offsets file: one line per layer, its name, a space and the offset as "<x>x<y>" in decimal
// ("GFX_beard:p3 -2x5"). In every portrait type, the first layer of that name takes the offset. Carriage
// returns are dropped; empty lines are skipped; a line of another form is logged with its number and
// skipped. Returns the number of lines applied to at least one layer.
int32_t ReadPortraitOffsets(const CString& text, const CString& fileName, std::vector<CPortraitType*>& types);

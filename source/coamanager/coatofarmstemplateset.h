// CCoatOfArmsTemplateSet: the textures, emblems, shield templates and colours that the coats of arms of
// some religions are built from, with the registry of those handed out.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/persistent/persistent.h"
#include "source/coamanager/coatofarms.h"

class CReligion;
class CReligionGroup;

// A field pattern: an image cut into a grid of frames.
struct CCoatOfArmsTexture
{
    CString file;
    int32_t textureHandle = 0;
    int32_t sizeX = 1;
    int32_t sizeY = 1;
    int32_t noOfFrames = 1;
    // How many of the layer's colours the pattern shows, 0 to 3.
    int32_t color = 0;
    bool emblem = true;
    bool random = true;
    // Upper bound on the layer count of the templates used with the pattern.
    int32_t maxEmblems = 1;
    // Percent.
    int32_t emblemChance = 50;
};

class CCoatOfArmsEmblem : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CString m_File;
    bool m_Random = true;
    int32_t m_NoOfFrames = 0;
    int32_t m_TextureHandle = 0;
};

class CCoatOfArmsTemplateSet : public CPersistent
{
public:
    using CRegistry = std::map<CCoatOfArms, int32_t, CCoatOfArmsLess>;

    CCoatOfArmsTemplateSet();
    ~CCoatOfArmsTemplateSet() override;

    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Sizes the banned lists to the colours, makes the allowed lists and the pair and triple counts, and
    // checks what generation needs of the set.
    int32_t AfterRead() override;

    // Sum of noOfFrames over the emblems that count: random ones (all with includeAll) that exist, by file
    // with checkFiles, else by a texture handle above 0.
    int32_t CountEmblemFrames(bool includeAll, bool checkFiles) const;
    // A position over the random emblems' frames as a frame number over all emblems.
    int32_t MapRandomEmblemFrame(int32_t position) const;
    int32_t CountRandomTextureFrames() const;
    // Positions counted from 1 over the random textures' frames: the texture's index (0 beyond the last)
    // and the frame inside it from 1 (1 beyond the last).
    int32_t GetRandomTextureIndex(int32_t position) const;
    int32_t GetRandomTextureFrame(int32_t position) const;

    // The generator's weight of a texture: 0 unless random with frames; its frames, times the pair count for
    // two colours and the triple count for three.
    int32_t GetTextureWeight(size_t index) const;
    // A colour whose luminance is above 0.6.
    bool IsLightColor(int32_t index) const;

    // Whether the set can generate a coat of arms (see AfterRead); false also for a set read with errors.
    bool IsUsable() const { return m_Usable; }
    // Whether it can give three rebel colours.
    bool HasRebelColors() const { return m_RebelColors.size() >= 3; }

    const std::vector<CCoatOfArmsTexture>& GetTextures() const { return m_Textures; }
    std::vector<CCoatOfArmsTexture>& AccessTextures() { return m_Textures; }
    const std::vector<CCoatOfArmsEmblem>& GetEmblems() const { return m_Emblems; }
    std::vector<CCoatOfArmsEmblem>& AccessEmblems() { return m_Emblems; }
    const std::vector<CString>& GetTemplateNames() const { return m_TemplateNames; }
    const std::vector<int32_t>& GetTemplateLayerCounts() const { return m_TemplateLayerCounts; }
    const std::vector<CColor>& GetColors() const { return m_Colors; }
    const std::vector<std::vector<int32_t>>& GetBannedColors() const { return m_BannedColors; }
    const std::vector<std::vector<int32_t>>& GetAllowedColors() const { return m_AllowedColors; }
    const std::vector<int32_t>& GetRebelColors() const { return m_RebelColors; }
    int32_t GetPairCount() const { return m_PairCount; }
    int32_t GetTripleCount() const { return m_TripleCount; }
    CRegistry& AccessRegistry() { return m_Registry; }
    const CRegistry& GetRegistry() const { return m_Registry; }

    const CString& GetReligionGroupName() const { return m_ReligionGroupName; }
    const std::vector<CString>& GetReligionNames() const { return m_ReligionNames; }
    // The null group until resolved.
    const CReligionGroup& GetReligionGroup() const { return *m_ReligionGroup; }
    const std::vector<const CReligion*>& GetReligions() const { return m_Religions; }
    // Looks the group and religions up by name; unknown ones become the null group and religion.
    void ResolveReligions();

private:
    void ReadTemplates(CParser& parser);
    void ReadBannedColors(CParser& parser);
    void ReadColors(CParser& parser);
    void ReadTextures(CParser& parser);
    bool CheckUsable() const;

    std::vector<CCoatOfArmsTexture> m_Textures;
    std::vector<CCoatOfArmsEmblem> m_Emblems;
    std::vector<CString> m_TemplateNames;
    std::vector<int32_t> m_TemplateLayerCounts;
    std::vector<CColor> m_Colors;
    std::vector<std::vector<int32_t>> m_BannedColors;
    std::vector<std::vector<int32_t>> m_AllowedColors;
    std::vector<int32_t> m_RebelColors;
    CRegistry m_Registry;
    CString m_ReligionGroupName;
    const CReligionGroup* m_ReligionGroup;
    std::vector<CString> m_ReligionNames;
    std::vector<const CReligion*> m_Religions;
    // Thousandths.
    int32_t m_PairCount = 0;
    int32_t m_TripleCount = 0;
    bool m_Usable = false;
};

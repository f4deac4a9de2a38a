// CCoatOfArms: a coat of arms as indices into the template set of one religion: a template and layers of
// texture, emblem, texture frame and three colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvathlib/persistent/persistent.h"

class CReligion;

class CCoatOfArmsLayer : public CPersistent
{
public:
    // texture, emblem and texture_internal; each color fills the first colour still unset, a fourth is
    // ignored.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    int32_t m_Texture = -1;
    int32_t m_Emblem = -1;
    int32_t m_TextureInternal = -1;
    int32_t m_Colors[3] = {-1, -1, -1};
};

class CCoatOfArms : public CPersistent
{
public:
    // A data list longer than this is not taken at all.
    static constexpr size_t MaxDataValues = 256;

    // No template, no layers, the null religion.
    CCoatOfArms();
    CCoatOfArms(const CCoatOfArms& other) = default;
    CCoatOfArms& operator=(const CCoatOfArms& other) = default;
    ~CCoatOfArms() override;

    // data (the template, then six values per layer), template, layer, religion; religion_group is passed
    // over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // -1: none.
    int32_t GetTemplate() const { return m_Template; }
    const std::vector<CCoatOfArmsLayer>& GetLayers() const { return m_Layers; }
    const CReligion& GetReligion() const { return *m_Religion; }
    // Set: a template and at least one layer.
    bool IsSet() const { return m_Template >= 0 && !m_Layers.empty(); }

private:
    int32_t m_Template = -1;
    std::vector<CCoatOfArmsLayer> m_Layers;
    const CReligion* m_Religion;
};

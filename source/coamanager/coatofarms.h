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
    // Layers are written only through their record's data list.
    void WriteMembers(CScriptWriter& writer) const override;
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
    // Values of a data list per layer, after the template.
    static constexpr size_t ValuesPerLayer = 6;

    // No template, no layers, the default religion of new coats of arms.
    CCoatOfArms();
    CCoatOfArms(const CCoatOfArms& other) = default;
    CCoatOfArms(CCoatOfArms&& other) noexcept;
    CCoatOfArms& operator=(const CCoatOfArms& other) = default;
    CCoatOfArms& operator=(CCoatOfArms&& other) noexcept;
    ~CCoatOfArms() override;

    // data (with at least one layer), then religion.
    void WriteMembers(CScriptWriter& writer) const override;
    // data (the template, then six values per layer), template, layer, religion; religion_group is passed
    // over.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Logs every colour index above the colour table of the religion's template set; changes nothing.
    int32_t AfterRead() override;

    // -1: none.
    int32_t GetTemplate() const { return m_Template; }
    void SetTemplate(int32_t value) { m_Template = value; }
    const std::vector<CCoatOfArmsLayer>& GetLayers() const { return m_Layers; }
    std::vector<CCoatOfArmsLayer>& AccessLayers() { return m_Layers; }
    const CReligion& GetReligion() const { return *m_Religion; }
    void SetReligion(const CReligion& religion) { m_Religion = &religion; }
    // Set: a template and at least one layer.
    bool IsSet() const { return m_Template >= 0 && !m_Layers.empty(); }

    // The fixed key when one is set, else a checksum of the contents (signed 32-bit, wrapping); 0 for a
    // record without template.
    int32_t GetKey() const;
    void SetKey(int32_t key) { m_Key = key; }

private:
    int32_t m_Template = -1;
    int32_t m_Key = -1;
    std::vector<CCoatOfArmsLayer> m_Layers;
    const CReligion* m_Religion;
};

// The order of the coat-of-arms registry: template, layer count, then each layer's texture, frame,
// emblem and colours. Religion and key take no part.
struct CCoatOfArmsLess
{
    bool operator()(const CCoatOfArms& a, const CCoatOfArms& b) const;
};

// The religion a new coat of arms starts with: the religion keyed "catholic", else the null religion.
const CReligion& GetDefaultCoatOfArmsReligion();

// CCoatOfArmsManager: the template sets of interface/coat_of_arms, the generation of coats of arms from
// them and the registry of those handed out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/persistent/persistent.h"
#include "source/coamanager/coatofarms.h"

class CCoatOfArmsTemplateSet;
class CReligion;
class CTextureHandler;

// Generation is deterministic: the same seed, religion, content and registry give the same coat of arms on
// every peer. It draws from local generators only, never from the synchronised one.
class CCoatOfArmsManager : public CPersistent
{
public:
    // Attempts of one generation before it gives up with the last one.
    static constexpr int32_t MaxAttempts = 5000;

    // The program's manager, created empty on first use.
    static CCoatOfArmsManager& Instance();

    CCoatOfArmsManager();
    ~CCoatOfArmsManager() override;

    // Every culture statement of the folder's files opens a new template set. Sets read earlier are kept;
    // Clear forgets them.
    void LoadTemplates();
    // The body of one template file.
    void ReadTemplateFile(CParser& parser);
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Forgets every set, its registry and both counters.
    void Clear();

    // Each set's religion group and religions by name, once the religions are read.
    void ResolveReligions();
    // Each named texture's and every emblem's slot in the handler.
    void LoadTextures(CTextureHandler& textures);

    // The first set that lists the religion, or whose religion group is the religion's when it lists none;
    // without one the first set; null only when there are no sets.
    CCoatOfArmsTemplateSet* FindTemplateSet(const CReligion& religion) const;

    // A coat of arms not registered before (unless skipRegistry, when the first attempt is returned and
    // nothing registered). A set that cannot generate gives the empty coat of arms (template -1).
    CCoatOfArms GenerateCoatOfArms(uint32_t seed, const CReligion& religion, bool skipRegistry, bool rebelColors);
    // False when an equivalent record is registered already; otherwise it is stored with the value and
    // counted as generated.
    bool RegisterCoatOfArms(const CCoatOfArms& coatOfArms, int32_t value, const CReligion& religion);
    // The equivalent record keeps its entry with the value 0, so it is never new again; the generated count
    // drops by one in every case.
    void UnregisterCoatOfArms(const CCoatOfArms& coatOfArms, const CReligion& religion);

    int32_t GetGenerated() const { return m_Generated; }
    int32_t GetFailed() const { return m_Failed; }
    const std::vector<std::unique_ptr<CCoatOfArmsTemplateSet>>& GetTemplateSets() const { return m_TemplateSets; }

    // Colours 1 to 3 drawn for the set from the seed: colour 2 and 3 of another lightness than colour 1.
    static void PickColors(const CCoatOfArmsTemplateSet& set, uint32_t seed, int32_t colors[3]);

private:
    int32_t m_Generated = 0;
    int32_t m_Failed = 0;
    std::vector<std::unique_ptr<CCoatOfArmsTemplateSet>> m_TemplateSets;
};

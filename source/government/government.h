// CGovernment: how a ruler of a kind holds land and treats vassals; every character refers to one.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/modifier/modifier.h"

class CCharacter;
class CProvince;

// Group flags.
enum EGovernmentFlag : uint8_t
{
    GOVERNMENT_FEUDAL = 0x01,
    GOVERNMENT_REPUBLIC = 0x02,
    GOVERNMENT_THEOCRACY = 0x04,
    GOVERNMENT_TRIBAL = 0x08,
    // A government of the nomadic_governments group.
    GOVERNMENT_NOMADIC = 0x10,
    GOVERNMENT_MERCHANT_REPUBLIC = 0x20,
    GOVERNMENT_BARONS_NEED_DYNASTY = 0x40,
};

// Which sex may keep consorts under a government.
enum EGovernmentConsorts : uint8_t
{
    GOVERNMENT_WOMEN_CAN_TAKE_CONSORTS = 0x01,
    GOVERNMENT_MEN_CAN_TAKE_CONSORTS = 0x02,
};

// The holding-type lists of a government; each entry is a holding type number.
enum EGovernmentHoldingList : int32_t
{
    GOVERNMENT_PREFERRED_HOLDINGS,
    GOVERNMENT_ALLOWED_HOLDINGS,
    GOVERNMENT_ALLOWED_HOLDINGS_CULTURE,
    GOVERNMENT_ALLOWED_HOLDINGS_RELIGION,
    GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION,
    GOVERNMENT_HOLDING_LIST_COUNT,
};

class CGovernment
{
public:
    explicit CGovernment(const CString& key) : m_Key(key), m_Modifier(key) {}
    CGovernment(const CGovernment&) = delete;
    CGovernment& operator=(const CGovernment&) = delete;
    virtual ~CGovernment() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // The modifier the government gives its characters.
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }
    uint8_t GetFlags() const { return m_Flags; }
    void SetFlags(uint8_t flags) { m_Flags = flags; }
    bool IsTheocracy() const { return (m_Flags & GOVERNMENT_THEOCRACY) != 0; }
    // A nomadic government counts as one while the nomad content is active or ALWAYS_GENERATE_NOMADS is
    // set; force counts it without either.
    bool IsNomadic(bool force = false) const;

    const std::vector<int32_t>& GetHoldingList(EGovernmentHoldingList list) const { return m_HoldingLists[list]; }
    std::vector<int32_t>& AccessHoldingList(EGovernmentHoldingList list) { return m_HoldingLists[list]; }
    // The type is preferred or allowed.
    bool AllowsHoldingType(int32_t type) const;
    // Whether a ruler of this government may found a holding of the type: castles, cities, temples, tribal
    // holdings and forts; hospitals only while their content is active. The null government founds the
    // plain kinds, as a ruler the content gives no government does.
    bool CanBuildHoldingType(int32_t type) const;
    // Whether the character, of this government, may hold the type in the province: a trade post on a
    // trade route, the allowed types, and those allowed when culture, religion or both match the
    // province's. Without a government (no content defines one) every type may be held.
    bool CanHoldHoldingType(int32_t type, const CCharacter& character, const CProvince* province) const;
    bool IsFeudal() const { return (m_Flags & GOVERNMENT_FEUDAL) != 0; }
    bool IsRepublic() const { return (m_Flags & GOVERNMENT_REPUBLIC) != 0; }
    bool IsMerchantRepublic() const { return (m_Flags & GOVERNMENT_MERCHANT_REPUBLIC) != 0; }
    bool BaronsNeedDynasty() const { return (m_Flags & GOVERNMENT_BARONS_NEED_DYNASTY) != 0; }
    // Commanders a ruler of the government may appoint beyond those of its rank.
    int32_t GetCommanderLimit() const { return m_CommanderLimit; }
    void SetCommanderLimit(int32_t limit) { m_CommanderLimit = limit; }
    int32_t GetMaxConsorts() const { return m_MaxConsorts; }
    uint8_t GetConsortFlags() const { return m_ConsortFlags; }
    void SetConsorts(int32_t maxConsorts, uint8_t flags)
    {
        m_MaxConsorts = maxConsorts;
        m_ConsortFlags = flags;
    }

    // Governments whose holders answer this government's calls to arms as vassals.
    const std::vector<const CGovernment*>& GetVassalCallToArms() const { return m_VassalCallToArms; }
    std::vector<const CGovernment*>& AccessVassalCallToArms() { return m_VassalCallToArms; }
    // Governments whose holders, as vassals, pay this government no tax.
    const std::vector<const CGovernment*>& GetNoVassalTax() const { return m_NoVassalTax; }
    std::vector<const CGovernment*>& AccessNoVassalTax() { return m_NoVassalTax; }
    // capital_move_delay: months after a capital move before the next; 0 or less: the capital moves once.
    int32_t GetCapitalMoveDelay() const { return m_CapitalMoveDelay; }
    void SetCapitalMoveDelay(int32_t months) { m_CapitalMoveDelay = months; }

private:
    CString m_Key;
    CKeyedModifier m_Modifier;
    uint8_t m_Flags = 0;
    std::vector<int32_t> m_HoldingLists[GOVERNMENT_HOLDING_LIST_COUNT];
    uint8_t m_ConsortFlags = 0;
    int32_t m_CommanderLimit = 0;
    int32_t m_MaxConsorts = 0;
    int32_t m_CapitalMoveDelay = 0;
    std::vector<const CGovernment*> m_VassalCallToArms;
    std::vector<const CGovernment*> m_NoVassalTax;
};

// Whether the government is one of the list's.
bool IsGovernmentInList(const CGovernment& government, const std::vector<const CGovernment*>& list);
// `nogovernment`: the government of characters without a fitting one; never valid.
const CGovernment& GetNullGovernment();

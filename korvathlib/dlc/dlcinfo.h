// CDLCInfo: the information record of one expansion, read from the expansion metadata file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CDLCCategory;
class CDLCDescriptor;

class CDLCInfo : public CPersistent
{
public:
    // findCategory: the categories read so far, by name (null when none has it).
    CDLCInfo(const CString& key, int32_t index, std::function<CDLCCategory*(const CString&)> findCategory);

    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The expansion's identifier, by which the game looks the record up.
    const CString& GetKey() const { return m_Key; }
    // Position among all records of the file, from 0.
    int32_t GetIndex() const { return m_Index; }
    // The `name` of the expansion's descriptor.
    const CString& GetName() const { return m_Name; }
    const CString& GetIcon() const { return m_Icon; }
    const CString& GetGui() const { return m_Gui; }
    int32_t GetSteamId() const { return m_SteamId; }
    bool ShowsExampleImage() const { return m_ShowExampleImage; }
    bool ShowsExampleImageTooltips() const { return m_ShowExampleImageTooltips; }
    const CString& GetChangeLandingPage() const { return m_ChangeLandingPage; }
    CDLCCategory* GetCategory() const { return m_Category; }
    CDLCDescriptor* GetDescriptor() const { return m_Descriptor; }
    void SetDescriptor(CDLCDescriptor* descriptor) { m_Descriptor = descriptor; }
    const std::vector<CString>& GetRecommendations() const { return m_Recommendations; }
    const std::vector<CString>& GetRequiredExpansions() const { return m_RequiredExpansions; }
    const std::vector<CString>& GetInterestingCharacters() const { return m_InterestingCharacters; }

private:
    CString m_Key;
    int32_t m_Index;
    CString m_Name;
    CString m_Icon;
    CString m_Gui;
    int32_t m_SteamId = -1;
    bool m_ShowExampleImage = false;
    bool m_ShowExampleImageTooltips = false;
    CString m_ChangeLandingPage;
    CDLCCategory* m_Category = nullptr;
    CDLCDescriptor* m_Descriptor = nullptr;
    std::vector<CString> m_Recommendations;
    std::vector<CString> m_RequiredExpansions;
    std::vector<CString> m_InterestingCharacters;
    std::function<CDLCCategory*(const CString&)> m_FindCategory;
};

// The entries of a title's history: the holder and the de facto liege, each restored when taken back.
#include "source/title/titlehistory.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {
class CTitleEntry : public CHistoryNode
{
public:
    explicit CTitleEntry(const CTitleHistory& root) : m_Root(root) {}

protected:
    // Null and logged when the root names no title.
    CLandedTitle* FindTitle(bool report) const
    {
        CLandedTitle& title = m_Root.GetTitle();
        if (title.IsValid())
            return &title;
        if (report)
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown title '" << m_Root.GetKey() << "' in title history" << std::endl;
        return nullptr;
    }

    const CTitleHistory& m_Root;
};

class CHolderEntry : public CTitleEntry
{
public:
    CHolderEntry(const CTitleHistory& root, int32_t id) : CTitleEntry(root), m_Id(id) {}
    int32_t GetType() const override { return KW_holder; }
    void Execute(bool forward) override
    {
        CLandedTitle* title = FindTitle(forward);
        if (title == nullptr)
            return;
        if (!forward) {
            title->ChangeHolder(*m_Previous);
            return;
        }
        m_Previous = &title->GetHolder();
        CCharacter& holder =
            m_Id > 0 ? CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, uint32_t(m_Id))) : GetNullCharacter();
        if (m_Id > 0 && !holder.IsValid())
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown holder " << m_Id << " of " << m_Root.GetKey() << std::endl;
        title->ChangeHolder(holder);
    }

private:
    int32_t m_Id;
    CCharacter* m_Previous = nullptr;
};

class CLiegeEntry : public CTitleEntry
{
public:
    CLiegeEntry(const CTitleHistory& root, const CString& liege) : CTitleEntry(root), m_Liege(liege) {}
    int32_t GetType() const override { return KW_liege; }
    void Execute(bool forward) override
    {
        CLandedTitle* title = FindTitle(forward);
        if (title == nullptr)
            return;
        if (!forward) {
            title->SetLiege(*m_Previous, false);
            return;
        }
        m_Previous = &title->GetLiege();
        // "0" and an unknown key both clear the liege; only the unknown key is worth a line.
        CLandedTitle& liege = CTitleDatabase::Instance().FindLandedTitle(m_Liege);
        if (!liege.IsValid() && m_Liege != "0")
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown liege '" << m_Liege << "' of " << m_Root.GetKey() << std::endl;
        title->SetLiege(liege, false);
    }

private:
    CString m_Liege;
    CLandedTitle* m_Previous = nullptr;
};
}  // namespace

CLandedTitle& CTitleHistory::GetTitle() const
{
    return m_Key.empty() ? GetNullTitle() : CTitleDatabase::Instance().FindLandedTitle(m_Key);
}

CHistoryNode* CTitleHistory::ReadEntry(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return nullptr;
    }
    CString text;
    parser.ReadString(text);
    switch (key) {
    case KW_holder: {
        int32_t id = 0;
        parser.ReadInt(id);
        return new CHolderEntry(*this, id);
    }
    case KW_liege:
        return new CLiegeEntry(*this, text);
    default:
        parser.ReportUnexpected();
        return nullptr;
    }
}

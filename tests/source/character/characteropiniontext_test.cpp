// Tests of the opinion as windows and localised texts show it: the coloured number, the tooltip's heading
// forms, the explanation's commands naming both characters, and the four opinion values of characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/gamestate/currentgamestate.h"
#include "source/script/scopelocalization.h"
#include "source/tooltiptext.h"
#include "tests/support/opinionworld.h"
#include "tests/support/textdatabase.h"

namespace {

const char* const OpinionTexts = "CHAR_OPINION_OF_CHAR;$CHAR1$ about $CHAR2$;\nOPINION_OF_CHAR;About $CHAR$;\n"
                                 "OPINION_OF_LIEGE;Of liege $CHAR$;\nOPINION_OF_CHAR_AS_LIEGE;As liege $CHAR$;\n"
                                 "test_plus_ten;[From.GetFirstName] helped [Root.GetFirstName];\n";

std::string Coloured(const char* colour, const char* number)
{
    return std::string(1, COLOR_ESCAPE) + colour + number + COLOR_ESCAPE + "W";
}

class CharacterOpinionTextTest : public COpinionWorldTest
{
protected:
    void SetUp() override
    {
        COpinionWorldTest::SetUp();
        m_Texts = std::make_unique<CInstalledTextDatabase>(OpinionTexts);
        InstallLocalizationScope();
    }
    void TearDown() override
    {
        m_Texts.reset();
        COpinionWorldTest::TearDown();
    }

    void AddToRecord(CCharacter& from, CCharacter& toward, const char* key)
    {
        from.GetOrCreateOpinionRecord(toward).AddOpinionModifier(
            COpinionModifierDatabase::Instance().FindOpinionModifier(key), Date_1_1_1);
    }
    static CString ExpandFor(CCharacter& character, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetCharacter(&character);
        return context.Expand(text);
    }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
};

TEST_F(CharacterOpinionTextTest, TheNumberIsColouredBySign)
{
    EXPECT_EQ(std::string(Count().GetOpinionText(Duke(), nullptr)), Coloured("Y", "0"));
    AddToRecord(Count(), Duke(), "test_plus_ten");
    EXPECT_EQ(std::string(Count().GetOpinionText(Duke(), nullptr)), Coloured("G", "10"));
    AddToRecord(Count(), Duke(), "test_minus_twenty_five");
    EXPECT_EQ(std::string(Count().GetOpinionText(Duke(), nullptr)), Coloured("R", "-15"));
    EXPECT_TRUE(Count().GetOpinionText(Count(), nullptr).empty()) << "no opinion of itself";
}

TEST_F(CharacterOpinionTextTest, TheHeadingFormsAndTheExplanationNamingBothCharacters)
{
    AddToRecord(Count(), Duke(), "test_plus_ten");
    const CString count = Count().GetTitledFirstName(Count().GetNamingTitle(), true, true);
    const CString duke = Duke().GetTitledFirstName(Duke().GetNamingTitle(), true, true);
    const CString dukeName = Duke().GetFirstName(Duke().GetPrimaryTitle(), nullptr);
    const struct
    {
        bool ofLiege;
        bool longForm;
        bool asLiege;
        std::string heading;
    } cases[] = {
        {false, true, false, std::string(count + " about " + duke)},
        {false, true, true, std::string(count + " about " + duke)},
        {false, false, false, "About " + std::string(dukeName)},
        {true, false, false, "Of liege " + std::string(dukeName)},
        {false, false, true, "As liege " + std::string(dukeName)},
        // Of-liege wins the heading.
        {true, false, true, "Of liege " + std::string(dukeName)},
    };
    for (const auto& test : cases) {
        CTooltipText tooltip;
        tooltip.m_Text = "stale";
        Count().GetOpinionTooltip(tooltip, Duke(), test.ofLiege, test.longForm, test.asLiege);
        EXPECT_EQ(std::string(tooltip.m_Text), test.heading + ": " + Coloured("G", "10"))
            << test.ofLiege << test.longForm << test.asLiege;
        // ROOT is the one who judges, FROM the one judged.
        EXPECT_NE(std::string(tooltip.m_Description).find("Duke helped Count"), std::string::npos)
            << tooltip.m_Description;
        EXPECT_TRUE(tooltip.m_FirstFlag);
    }
    CTooltipText self;
    self.m_Text = "stale";
    Count().GetOpinionTooltip(self, Count(), false, true, false);
    EXPECT_TRUE(self.m_Text.empty());
    EXPECT_TRUE(self.m_Description.empty());
}

TEST_F(CharacterOpinionTextTest, TheOpinionValuesOfCharactersInTexts)
{
    m_Realm->m_World.Player().SetCharacter(Duke());
    AddToRecord(Count(), Duke(), "test_plus_ten");
    const CString dukeName = Duke().GetFirstName(Duke().GetPrimaryTitle(), nullptr);
    // The count's liege is the duke, who is also the player.
    const std::string instant[] = {"About " + std::string(dukeName) + ": " + Coloured("G", "10"),
                                   "Of liege " + std::string(dukeName) + ": " + Coloured("G", "10")};
    EXPECT_EQ(std::string(ExpandFor(Count(), "[GetInstantPlayerOpinion]")), instant[0]);
    EXPECT_EQ(std::string(ExpandFor(Count(), "[GetInstantLiegeOpinion]")), instant[1]);
    for (const char* delayed : {"[GetDelayedPlayerOpinion]", "[GetDelayedLiegeOpinion]"})
        EXPECT_NE(std::string(ExpandFor(Count(), delayed)).find("Duke helped Count"), std::string::npos) << delayed;
    // Toward itself the value stays empty.
    EXPECT_EQ(ExpandFor(Duke(), "<[GetInstantPlayerOpinion]>"), "<>");
    EXPECT_EQ(ExpandFor(m_Realm->m_Emperor, "<[GetDelayedLiegeOpinion]>"), "<>") << "its own liege";
}

}  // namespace

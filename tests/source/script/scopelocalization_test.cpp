// Tests of the last fall-backs of localised texts: a name that is no link of a character, province or
// landed title leads to its modifier of that key, else its variable, else its saved event target; a
// script scope finds the event targets of the object it stands on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localizationscopecontext.h"
#include "source/character/charrulerdata.h"
#include "source/map/map.h"
#include "source/modifier/modifierentry.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/script/scope.h"
#include "source/script/scopelocalization.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

const char* const FallbackTexts = "feast_mod;Great Feast;\nplague_mod;Plague;\nsiege_works;Siege Works;\n";

class ScopeFallbackTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        testmap::WriteTestMap(m_Content);
        MountAll();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        m_World = std::make_unique<CTestWorldCharacters>();
        InstallLocalizationScope();
    }
    void TearDown() override
    {
        CMap::Destroy();
        ResetSettlementTable();
        m_World.reset();
        CVirtualFileSystemTest::TearDown();
    }

    static CKeyedModifier& Static(const char* key)
    {
        return CStaticModifierDatabase::Instance().Add(std::make_unique<CKeyedModifier>(key));
    }
    // The character saved under the name as an event target.
    static CEventScopeValue TargetOf(CCharacter& character)
    {
        CScope scope;
        scope.ResetToCharacter(&character);
        CEventScopeValue target;
        target.TakeFrom(scope);
        return target;
    }
    static int32_t Name(const char* name) { return int32_t(GetOrAddTokenId(name)); }

    CInstalledTextDatabase m_Texts{FallbackTexts};
    std::unique_ptr<CTestWorldCharacters> m_World;
};

TEST_F(ScopeFallbackTest, ModifiersThenVariablesThenEventTargetsOfEachKind)
{
    CTestWorldCharacters& world = *m_World;
    CCharacter& holder = world.MakeCharacter("Holder");
    CCharacter& rival = world.MakeCharacter("Rival");
    CCharacter& patron = world.MakeCharacter("Patron");
    const CEventScopeValue rivalTarget = TargetOf(rival);
    const CEventScopeValue patronTarget = TargetOf(patron);

    CDate expiry = Date_1_1_1;
    expiry.Parse("1010.3.4");
    CKeyedModifier& feast = Static("feast_mod");
    CCharRulerData& ruler = *holder.GetRulerData();
    ruler.m_DatedModifiers.push_back(std::make_unique<CModifierEntry>(feast, expiry, false, false));
    ruler.m_ScriptStore.SetVariable("gold_owed", CFixedPoint::FromRaw(2500));
    // A variable of a modifier's key is hidden by the modifier.
    ruler.m_ScriptStore.SetVariable("feast_mod", CFixedPoint::FromRaw(9000));
    ruler.m_ScriptStore.SaveEventTarget(Name("rival_target"), rivalTarget);

    CProvince& province = CMap::Instance().GetProvince(1);
    Static("plague_mod");
    province.AddModifier("plague_mod", 30, 0, false);
    province.AccessScriptStore().SetVariable("tithe", CFixedPoint::FromRaw(4000));
    province.AccessScriptStore().SaveEventTarget(Name("patron_target"), patronTarget);

    CLandedTitle& castle = world.MakeTitle("b_fallback", holder);
    CSettlement& holding = world.MakeHolding(0);
    castle.SetHolding(holding);
    holding.AddTimedModifier(&Static("siege_works"), 30, 0, false, false);
    castle.AccessScriptStore().SetVariable("levy", CFixedPoint::FromRaw(-1000));
    castle.AccessScriptStore().SaveEventTarget(Name("patron_target"), patronTarget);
    CLandedTitle& bare = world.MakeTitle("b_bare", holder);
    bare.AccessScriptStore().SetVariable("siege_works", CFixedPoint::FromRaw(3000));

    const auto expand = [](int32_t kind, void* object, const char* text) {
        CLocalizationScopeContext context;
        context.SetObject(kind, object);
        return std::string(context.Expand(text));
    };
    const struct
    {
        int32_t kind;
        void* object;
        const char* text;
        std::string expected;
    } cases[] = {
        {SCOPE_KIND_CHARACTER, &holder, "[feast_mod.GetName]", "Great Feast"},
        {SCOPE_KIND_CHARACTER, &holder, "[feast_mod.GetExpiryDate]", std::string(expiry.ToLocalizedString(false))},
        {SCOPE_KIND_CHARACTER, &holder, "[gold_owed.GetValue]", "2.5"},
        {SCOPE_KIND_CHARACTER, &holder, "[rival_target.GetFirstName]", "Rival"},
        // A name that matches nothing leaves the scope where it was.
        {SCOPE_KIND_CHARACTER, &holder, "[patron_target.GetFirstName]", "Holder"},
        {SCOPE_KIND_CHARACTER, &rival, "[gold_owed.GetFirstName]", "Rival"},
        {SCOPE_KIND_PROVINCE, &province, "[plague_mod.GetName]", "Plague"},
        {SCOPE_KIND_PROVINCE, &province, "[tithe.GetValue]", "4"},
        {SCOPE_KIND_PROVINCE, &province, "[patron_target.GetFirstName]", "Patron"},
        {SCOPE_KIND_TITLE, &castle, "[siege_works.GetName]", "Siege Works"},
        {SCOPE_KIND_TITLE, &castle, "[levy.GetValue]", "-1"},
        {SCOPE_KIND_TITLE, &castle, "[patron_target.GetFirstName]", "Patron"},
        // Without a holding the title's own variable answers.
        {SCOPE_KIND_TITLE, &bare, "[siege_works.GetValue]", "3"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(expand(test.kind, test.object, test.text), test.expected) << test.text;
}

TEST_F(ScopeFallbackTest, AScriptScopeFindsTheTargetsOfTheObjectItStandsOn)
{
    CCharacter& holder = m_World->MakeCharacter("Holder");
    CCharacter& rival = m_World->MakeCharacter("Rival");
    holder.GetRulerData()->m_ScriptStore.SaveEventTarget(Name("rival_target"), TargetOf(rival));
    CScope scope;
    scope.ResetToCharacter(&holder);
    CLocalizationScopeContext context;
    context.SetScope(scope);
    EXPECT_EQ(context.Expand("[rival_target.GetFirstName] and [This.GetFirstName]"), "Rival and Holder");
}

}  // namespace

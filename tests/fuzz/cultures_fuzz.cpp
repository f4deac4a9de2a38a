// Fuzz target of the culture, dynasty and coat-of-arms readers: any bytes as a culture file, a dynasty
// definition file, a saved dynasties block (text and binary), a coat-of-arms template file and a coat-of-arms
// record. Nothing crashes or hangs; generated coats of arms index only the colours their set has, and a
// written record reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "source/coamanager/coatofarms.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/religion/religion.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

void ReadCultures(const std::string& bytes)
{
    CCultureDatabase& cultures = CCultureDatabase::Instance();
    cultures.Clear();
    auto parser = TextParser(bytes);
    cultures.ReadCultureFile(*parser);
    for (const auto& culture : cultures.GetCultures()) {
        culture->GetRandomName(12345);
        if (culture->GetMaleNames().names.size() != culture->GetMaleNames().weights.size() ||
            culture->GetMaleNames().names.size() != culture->GetMaleNames().keys.size())
            std::abort();
        WriteRecord(*culture, false);
    }
}

void ReadDynasties(const std::string& bytes)
{
    CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
    dynasties.Clear();
    auto parser = TextParser(bytes, "common/dynasties/fuzz.txt");
    dynasties.ReadDefinitionFile(*parser);
    SetDynastyIdCounter(dynasties.GetHighestDefinedId());
    dynasties.GenerateMissingCoatsOfArms();
    for (const bool binary : {false, true}) {
        ReadRecord(bytes, dynasties, binary);
        const std::string written = WriteRecord(dynasties, binary);
        ReadRecord(written, dynasties, binary);
    }
    dynasties.Clear();
}

void ReadTemplates(const std::string& bytes)
{
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    manager.Clear();
    auto parser = TextParser(bytes);
    manager.ReadTemplateFile(*parser);
    for (uint32_t seed = 0; seed < 4; ++seed) {
        for (const bool rebels : {false, true}) {
            const CCoatOfArms generated = manager.GenerateCoatOfArms(seed, GetNullReligion(), seed % 2 == 0, rebels);
            const CCoatOfArmsTemplateSet* set = manager.FindTemplateSet(GetNullReligion());
            for (const CCoatOfArmsLayer& layer : generated.GetLayers()) {
                for (const int32_t color : layer.m_Colors) {
                    if (set == nullptr || color < 0 || color >= int32_t(set->GetColors().size()))
                        std::abort();
                }
            }
        }
    }
    for (const auto& set : manager.GetTemplateSets()) {
        set->CountEmblemFrames(true, false);
        set->MapRandomEmblemFrame(3);
        set->GetRandomTextureIndex(2);
        set->GetRandomTextureFrame(2);
    }
}

void ReadRecordOfArms(const std::string& bytes)
{
    for (const bool binary : {false, true}) {
        CCoatOfArms first;
        ReadRecord(bytes, first, binary);
        first.GetKey();
        CCoatOfArms second;
        const std::string written = WriteRecord(first, binary);
        ReadRecord(written, second, binary);
        if (!binary && WriteRecord(second, binary) != written)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static const bool initialised = [] {
        InitIdSystem(0, 0);
        return true;
    }();
    (void)initialised;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadCultures(bytes);
    ReadTemplates(bytes);
    ReadDynasties(bytes);
    ReadRecordOfArms(bytes);
    CCoatOfArmsManager::Instance().Clear();
    CCultureDatabase::Instance().Clear();
    return 0;
}

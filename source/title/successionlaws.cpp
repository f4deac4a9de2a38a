// The tables of succession laws, gender laws and acquisition types.
#include "source/title/successionlaws.h"

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"

namespace {

// Indexed by law number.
constexpr int32_t SuccessionTokens[SUCCESSION_NONE] = {
    KW_turkish_succession, KW_gavelkind,     KW_seniority,          KW_primogeniture,      KW_feudal_elective,
    KW_tanistry,           KW_open_elective, KW_catholic_bishopric, KW_patrician_elective, KW_ultimogeniture,
    KW_papal_succession,   KW_appointment,   KW_elective_gavelkind, KW_nomad_succession,   KW_offmap_succession,
};

constexpr int32_t GenderTokens[GENDER_LAW_COUNT] = {KW_cognatic, KW_agnatic, KW_true_cognatic, KW_enatic,
                                                    KW_enatic_cognatic};
constexpr const char* GenderObjectKeys[GENDER_LAW_COUNT] = {"cognatic_succession", "agnatic_succession",
                                                            "true_cognatic_succession", "enatic_succession",
                                                            "enatic_cognatic_succession"};

constexpr int32_t AcquisitionTokens[ACQUISITION_TYPE_COUNT] = {
    KW_unknown, KW_inheritance, KW_claim,  KW_faction_demand, KW_invasion, KW_host,  KW_revolt,
    KW_created, KW_election,    KW_revoke, KW_grant,          KW_holy_war, KW_usurp, KW_duel,
};
constexpr const char* AcquisitionKeys[ACQUISITION_TYPE_COUNT] = {
    "ACQUISITION_UNKNOWN",  "ACQUISITION_INHERITANCE", "ACQUISITION_CLAIM",  "ACQUISITION_FACTION_DEMAND",
    "ACQUISITION_INVASION", "ACQUISITION_HOST",        "ACQUISITION_REVOLT", "ACQUISITION_CREATED",
    "ACQUISITION_ELECTION", "ACQUISITION_REVOKE",      "ACQUISITION_GRANT",  "ACQUISITION_HOLY_WAR",
    "ACQUISITION_USURP",    "ACQUISITION_DUEL",
};

template <size_t N>
int32_t IndexOf(const int32_t (&tokens)[N], int32_t keyword, int32_t fallback)
{
    for (size_t i = 0; i < N; ++i) {
        if (tokens[i] == keyword)
            return int32_t(i);
    }
    return fallback;
}

}  // namespace

int32_t SuccessionLawFromToken(int32_t keyword)
{
    return IndexOf(SuccessionTokens, keyword, SUCCESSION_NONE);
}

int32_t SuccessionLawToToken(int32_t law)
{
    return law >= 0 && law < SUCCESSION_NONE ? SuccessionTokens[law] : int32_t(KW_none);
}

CString GetSuccessionLawName(int32_t law)
{
    return Localize(GetKeywordText(SuccessionLawToToken(law)));
}

CString SuccessionLawObjectKey(int32_t law)
{
    return "succ_" + GetKeywordText(SuccessionLawToToken(law));
}

int32_t GenderLawFromToken(int32_t keyword)
{
    return IndexOf(GenderTokens, keyword, GENDER_AGNATIC);
}

int32_t GenderLawToToken(int32_t gender)
{
    return gender >= 0 && gender < GENDER_LAW_COUNT ? GenderTokens[gender] : int32_t(KW_agnatic);
}

const char* GenderLawObjectKey(int32_t gender)
{
    return gender >= 0 && gender < GENDER_LAW_COUNT ? GenderObjectKeys[gender] : GenderObjectKeys[GENDER_AGNATIC];
}

int32_t AcquisitionTypeFromToken(int32_t keyword)
{
    return IndexOf(AcquisitionTokens, keyword, ACQUISITION_UNKNOWN);
}

int32_t AcquisitionTypeToToken(int32_t type)
{
    return type >= 1 && type < ACQUISITION_TYPE_COUNT ? AcquisitionTokens[type] : int32_t(KW_unknown);
}

CString GetAcquisitionTypeText(int32_t type)
{
    const char* key = AcquisitionKeys[type >= 1 && type < ACQUISITION_TYPE_COUNT ? type : 0];
    return Localize(key);
}

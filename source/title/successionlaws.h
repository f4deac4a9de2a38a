// Succession laws, gender laws and acquisition types: their fixed numbers and the keywords of their script
// and save forms.
#pragma once

#include <cstdint>

class CString;

// The numbering is neither alphabetical nor that of the keywords: saves keep the keywords, the game the
// numbers.
enum ESuccessionLaw : int32_t
{
    SUCCESSION_TURKISH = 0,
    SUCCESSION_GAVELKIND = 1,
    SUCCESSION_SENIORITY = 2,
    SUCCESSION_PRIMOGENITURE = 3,
    SUCCESSION_FEUDAL_ELECTIVE = 4,
    SUCCESSION_TANISTRY = 5,
    SUCCESSION_OPEN_ELECTIVE = 6,
    SUCCESSION_CATHOLIC_BISHOPRIC = 7,
    SUCCESSION_PATRICIAN_ELECTIVE = 8,
    SUCCESSION_ULTIMOGENITURE = 9,
    SUCCESSION_PAPAL = 10,
    SUCCESSION_APPOINTMENT = 11,
    SUCCESSION_ELECTIVE_GAVELKIND = 12,
    SUCCESSION_NOMAD = 13,
    SUCCESSION_OFFMAP = 14,
    // The law of a keyword that names none.
    SUCCESSION_NONE = 15,
};

enum EGenderLaw : int32_t
{
    GENDER_COGNATIC = 0,
    GENDER_AGNATIC = 1,
    GENDER_TRUE_COGNATIC = 2,
    GENDER_ENATIC = 3,
    GENDER_ENATIC_COGNATIC = 4,
    GENDER_LAW_COUNT = 5,
};

// How a character came to hold a title.
enum EAcquisitionType : int32_t
{
    ACQUISITION_UNKNOWN = 0,
    ACQUISITION_INHERITANCE = 1,
    ACQUISITION_CLAIM = 2,
    ACQUISITION_FACTION_DEMAND = 3,
    ACQUISITION_INVASION = 4,
    ACQUISITION_HOST = 5,
    ACQUISITION_REVOLT = 6,
    ACQUISITION_CREATED = 7,
    ACQUISITION_ELECTION = 8,
    ACQUISITION_REVOKE = 9,
    ACQUISITION_GRANT = 10,
    ACQUISITION_HOLY_WAR = 11,
    ACQUISITION_USURP = 12,
    ACQUISITION_DUEL = 13,
    ACQUISITION_TYPE_COUNT = 14,
};

// The law of a keyword id; SUCCESSION_NONE for a keyword that names no law.
int32_t SuccessionLawFromToken(int32_t keyword);
// The keyword id of a law; that of "none" for a number outside 0 .. 14.
int32_t SuccessionLawToToken(int32_t law);
// The localised text of the law's keyword.
CString GetSuccessionLawName(int32_t law);
// The key of the law object of a succession law: "succ_" and the keyword ("succ_none" outside 0 .. 14).
CString SuccessionLawObjectKey(int32_t law);

// The gender law of a keyword id; agnatic for a keyword that names none.
int32_t GenderLawFromToken(int32_t keyword);
// The keyword id of a gender law; that of "agnatic" for a number outside 0 .. 4.
int32_t GenderLawToToken(int32_t gender);
// The key of the law object of a gender law ("cognatic_succession" ...); the agnatic one outside 0 .. 4.
const char* GenderLawObjectKey(int32_t gender);

// The type of a keyword id; ACQUISITION_UNKNOWN for one that names none.
int32_t AcquisitionTypeFromToken(int32_t keyword);
// The keyword id of a type; that of "unknown" for a number outside 1 .. 13.
int32_t AcquisitionTypeToToken(int32_t type);
// The text of the type's localisation key ("ACQUISITION_HOLY_WAR"), the key itself when it has none.
CString GetAcquisitionTypeText(int32_t type);

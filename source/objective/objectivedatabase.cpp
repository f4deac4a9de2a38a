// CObjectiveDatabase: the program's database and its folder.
#include "source/objective/objectivedatabase.h"

#include "source/ambition/ambition.h"
#include "source/directorysettings/contentfolder.h"
#include "source/plot/plottype.h"

CObjectiveDatabase& CObjectiveDatabase::Instance()
{
    static CObjectiveDatabase database;
    return database;
}

CObjectiveDatabase::CObjectiveDatabase() : CFolderDatabase(FOLDER_COMMON_OBJECTIVES)
{
}

CObjectiveDatabase::~CObjectiveDatabase() = default;

namespace {
template <class Kind>
const Kind& FindOrMakeKind(std::vector<std::unique_ptr<Kind>>& kinds, const CString& key)
{
    for (const std::unique_ptr<Kind>& kind : kinds) {
        if (kind->GetKey() == key)
            return *kind;
    }
    kinds.push_back(std::make_unique<Kind>(key));
    return *kinds.back();
}
}  // namespace

const CAmbition& CObjectiveDatabase::GetAmbition(const CString& key)
{
    return FindOrMakeKind(m_Ambitions, key);
}

const CPlotType& CObjectiveDatabase::GetPlotType(const CString& key)
{
    return FindOrMakeKind(m_PlotTypes, key);
}

-- Courts of kings keep their minstrels.
NDefines.NEconomy.BASE_COURT_LIMIT_KING = 18

-- Constants of the save converter: how rulers, realms and technology of a campaign carry over.
NDefines = {
	NCharacters = {
		MAX_STATS = 6,
		RULER_STATS_DIVIDER = 4.0,
		YOUNG_RULER_MODIFIER = 1.5,
		YOUNG_RULER_AGE = 25.0,
		HEIR_STATS_DIVIDER = 5.0,
		YOUNG_HEIR_MODIFIER = 1.0,
		YOUNG_HEIR_AGE = 16.0,
		TREASURY_DIVIDER = 10.0,
		PRESTIGE_DIVIDER = 20.0,
	},
	NEmpire = {
		HRE_TITLE = "e_aurelan",
		UNITED_CROWN_LAW_STAGE = 3,
		MAX_ELECTORS = 5,
	},
	NNation = {
		PERSERVE_HUMAN_VASSALS = 1,
		INDEPENDENT_VASSALS_CROWN_LAW_STAGE = 1,
		MAX_VASSALS = 8,
	},
	NMisc = {
		START_DATE_YEAR = 1450,
		START_DATE_MONTH = 3,
		START_DATE_DAY = 1,
		TAMSK_VERSION = "1.0",
		WINDOWS_TAMSK_DIR = "Korvath/Later Ages",
	},
	NTechGroups = {
		EASTERN_ABOVE_AVERAGE_BOUND = 2,
		EASTERN_BELOW_AVERAGE_BOUND = -2,
		KEY_PROVINCE_BOOST = 1,
		ORGANIZED_RELIGION_BOOST = 1,
	},
}

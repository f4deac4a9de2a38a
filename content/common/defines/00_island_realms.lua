-- The island duchy lies beyond narrow straits: the AI may plan invasions further across the sea.
NDefines.NAI.NAVAL_INVASION_RANGE = 600

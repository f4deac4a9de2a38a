-- The old roads of Varrow let armies march faster.
NDefines.NMilitary.ARMY_MOVEMENT_SPEED = 4

name = "Roads of Varrow"
path = "mod/varrow_roads"
tags = { "Map" "Balance" }

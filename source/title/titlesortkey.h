// TitleSortKey: the order of a character's landed titles, relative to a reference title.
#pragma once

#include <cstdint>

class CLandedTitle;

// The title's rank score, plus 250 when it lies on the reference title's de jure liege chain above it (a
// reference that is the null title, or of the same or a higher tier, adds nothing; a barony never gains).
// Title lists keep titles in descending key order, a new title after those of an equal key.
int32_t TitleSortKey(const CLandedTitle& reference, const CLandedTitle& title);

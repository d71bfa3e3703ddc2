// The header's earlier name: DaySpan is in kavra/day_span.hpp. Kept so that
// code written against the old name still builds; include day_span.hpp.
#pragma once

#include "kavra/day_span.hpp"

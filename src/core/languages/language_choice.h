#pragma once

#include <algorithm>
#include <vector>

#include "core/languages/language_asset.h"

namespace rilobix {

// Of records that each have a `language`: the place of the first for the app's language, else 0.
template <class Record>
int index_for_language(const std::vector<Record>& records) {
  const auto own = std::ranges::find(records, LanguageSettings::actualLanguage(), &Record::language);
  return own == records.end() ? 0 : static_cast<int>(own - records.begin());
}

// That record, or `fallback` when there is none at all.
template <class Record>
Record record_for_language(const std::vector<Record>& records, Record fallback = {}) {
  return records.empty() ? fallback : records[index_for_language(records)];
}

}  // namespace rilobix

#pragma once
// The support command "tarn prefs": inspect and edit the preference store of a data directory.
//   dump                              every key, sorted
//   get KEY                           one key
//   set KEY int|float|string VALUE    store a value (replacing any type)
//   delete KEY                        remove a key
//   check                             run SQLite's quick_check on the file, changing nothing
// Lines print as KEY<TAB>type<TAB>value; floats in the shortest text that reads back exactly,
// independent of the locale. Tabs, line breaks, backslashes and other control bytes in keys
// and string values print escaped (\t \n \r \\ \xHH) so that every entry stays on one line.
// Returns 0 on success, 1 when the key is missing, the store failed or the check found damage,
// 2 on bad usage. dump and get also read a store that cannot be written now.
#include <ostream>
#include <string>
#include <vector>

namespace TarnEngine {

// args: the words after "prefs".
int RunPrefsTool(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace TarnEngine

#pragma once
// DataTableConfig: the engine data asset "DataTableConfig" that lists the configuration-table
// files to fetch at start-up. Read from the JSON resource {"dataTableNames": [names...]}.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"

namespace Codes::Modules::Loader {

class DataTableConfig : public engine::Asset {
public:
    static constexpr std::string_view LoadTableDirectory = "Datatable/GenerateDatas/bytes";
    static constexpr std::string_view FileSuffix = ".bytes";

    // Table file names without folder or suffix, in fetch order.
    std::vector<std::string> dataTableNames;

    // Lets Resources read the asset from JSON; a list that is not an array of strings is an
    // error naming the file. Safe to call more than once.
    static void RegisterResourceLoader();
};

}  // namespace Codes::Modules::Loader

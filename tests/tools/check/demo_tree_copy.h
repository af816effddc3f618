#pragma once
// A copy of the demo lesson tree the build made, for breaking one way at a
// time.
#include <QString>

#include "catalogue/catalogue_helper.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {

// The program folder the build made (the demo lessons and the helper).
QString BuiltProgramFolder();

// The catalogue reader the build put into the program folder.
CatalogueHelper BuiltCatalogueHelper();

// Copies the demo tree's lesson files (not the programs) into `folder`, with
// an empty setting/ as the program folder has.
void CopyDemoTree(const TempProgramFolder& folder);

}  // namespace orvanta

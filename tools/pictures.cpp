#include "demo_data.h"

void buildPictures(const std::string&, const std::string&) {}

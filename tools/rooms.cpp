#include "demo_data.h"

void buildRooms(const std::string&, const std::string&) {}

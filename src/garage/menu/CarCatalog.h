#pragma once
// Reads the garage roster: assets/vehicles/roster.json lists the car files in display order,
// each entry with its price ("cost", "vip"), its ad requirement ("adConstrained",
// "adsAmount") and its stats bars ("speed", "handling"). A bad field is logged with the file
// and the slot and takes a safe default; slot 0 is always free.
#include <string>
#include <vector>

#include "garage/menu/Car.h"

namespace TarnGame::Menu::CarCatalog {

std::vector<Car> Load(const std::string& rosterPath);
std::vector<Car> LoadDefault();

}  // namespace TarnGame::Menu::CarCatalog

#pragma once
// The car reads the shared driving-input record of the controls layer.
#include "controls/Inputs.h"

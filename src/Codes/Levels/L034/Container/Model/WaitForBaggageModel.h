#pragma once
// The baggage level's model is declared with its container (WaitForBaggageContainer.h); this
// header adds the type of the bag it holds, for the components that read HeldBaggage.
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"

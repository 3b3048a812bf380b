#pragma once

// Registers the kit's component classes (and the menu classes they use) with the layout
// class registry, so stored layouts can create them.
void registerSetupControls();

#pragma once

// What the designer must know to read layouts: the JPEG reader, the kit's component classes,
// and the kit's form class, which stands in for every layout's own form while it is designed.
void registerDesignerClasses();

#pragma once

class QObject;

namespace tk {

// Puts a form and every component in its object tree into design mode, or takes them out of
// it: what a form designer does with the form it shows (tk::isDesigning is then true for each
// of them). Components added later are set one by one with tk::setDesigning.
void setDesigningTree(QObject *root, bool designing);

} // namespace tk

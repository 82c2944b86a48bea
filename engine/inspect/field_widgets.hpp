#pragma once
// The inspector's widgets for the described fields of a part or behaviour:
// one for each kind of value (a tick for a flag, a drag for numbers and
// vectors, a colour picker, a list of choices, a text or an object path), and
// a JSON text for bindings, lists and records. Every change goes through
// Inspector::setField, so the loader's codec and rules decide what is taken.
namespace eng {

class Inspector;
class Part;
struct TypeInfo;

void fieldWidgets(Inspector& inspector, Part& part, const TypeInfo& type);

}  // namespace eng

/*
 * Loading goes through the same setter as assignment, so an absent entry is created with the
 * default.
 */
#include "framework/attributes/IntAttrValue.h"

#include "platform/store/KeyValueStore.h"

namespace pipette {

void IntAttrValue::Init() { Value(AttrStore().getInt(Name, Default)); }

void IntAttrValue::Value(int value) {
    m_value = value;
    AttrStore().setInt(Name, value);
    onChanged.Invoke(m_value);
}

} // namespace pipette

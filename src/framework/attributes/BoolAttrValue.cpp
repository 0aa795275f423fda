/*
 * Init passes what it read through Value, so loading also writes the entry back and notifies the
 * subscribers.
 */
#include "framework/attributes/BoolAttrValue.h"

#include "platform/store/KeyValueStore.h"

namespace pipette {

void BoolAttrValue::Init() { Value(AttrStore().getInt(Name, Default ? 1 : 0) != 0); }

void BoolAttrValue::Value(bool value) {
    m_value = value;
    AttrStore().setInt(Name, value ? 1 : 0);
    onChanged.Invoke(m_value);
}

} // namespace pipette

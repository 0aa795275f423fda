#pragma once

namespace plat {

class JavaBridge;

// The Java classes the game reaches through the bridge, simulated on the device profile:
//   java.util.Locale       static getDefault() (null for an empty locale); getLanguage(),
//                          getCountry(), toString()
//   PlayerActivity         static field currentActivity; getApplicationContext(),
//                          runOnUiThread(runnable) (runs on the main queue, end of frame)
//   android.widget.Toast   static fields LENGTH_SHORT, LENGTH_LONG; static makeText(context,
//                          text, duration); show() (logged as "toast: <text>")
//   VibratorPlugin         static GetInstance(objectName); SetVibrator(long[] pattern, int repeat)
//                          (drives the simulated vibration motor)
class AndroidClasses {
public:
    static void install(JavaBridge& bridge);
};

} // namespace plat

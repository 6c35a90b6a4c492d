package com.example.app.settings;

import android.app.Activity;
import android.widget.TextView;
import android.widget.Toast;

public class SettingsActivity extends Activity {
    void show(TextView view, int count) {
        view.setText("Settings saved");
        view.setHint("Search settings");
        setTitle("Settings");
        view.setText("Count: " + count); // concatenation: listed
        view.setContentDescription("Settings icon"); // needs a Context: listed
        Toast.makeText(this, "Reset \"all\"", Toast.LENGTH_LONG).show();
    }
}

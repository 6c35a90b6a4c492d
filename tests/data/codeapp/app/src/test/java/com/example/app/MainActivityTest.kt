package com.example.app

import android.widget.Toast

class MainActivityTest {
    fun showsToast() {
        Toast.makeText(null, "Test only", Toast.LENGTH_SHORT).show()
    }
}

package com.example.app

import android.annotation.SuppressLint
import android.app.Activity
import android.app.AlertDialog
import android.widget.TextView
import android.widget.Toast
import com.google.android.material.snackbar.Snackbar

class MainActivity : Activity() {
    fun show(title: TextView, name: String) {
        title.text = "Welcome back"
        title?.hint = "Your name"
        setTitle("Main screen")
        title.text = "Hi $name" // a template: listed, not converted
        title.contentDescription = "Title" // needs a Context: listed
        title.text = "Shout".uppercase() // a call on the text: listed
        Toast.makeText(this, "Saved", Toast.LENGTH_SHORT).show()
        Snackbar.make(title, "Deleted", Snackbar.LENGTH_LONG).show()
        AlertDialog.Builder(this)
            .setTitle("Delete?")
            .setMessage("This cannot be undone")
            .setPositiveButton("Delete") { _, _ -> }
            .setNegativeButton("Cancel", null)
            .setNeutralButton("Later") { dialog, _ -> dialog.dismiss() }
            .show()
    }

    @SuppressLint("SetTextI18n")
    fun debug(view: TextView) {
        view.text = "Debug only"
    }
}
